#pragma once

#include <sys/types.h>

#include <string>

namespace qb::test {

// A desktop session of the test program's own, as a screen reader's user has one: an X server
// (Xvfb) and a session bus (dbus-daemon), on which the accessibility bus is started when first
// asked for. It sets DISPLAY and DBUS_SESSION_BUS_ADDRESS for the program and the readers it
// starts, and stops only the two servers it started, which take the accessibility bus with them.
class DesktopSession {
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Empty once both servers run; else what failed.
    const std::string& fault() const { return fault_; }

private:
    // Starts the program with an extra pipe whose write end it gets as descriptor "fd", and reads
    // the first line it writes there; false when it ends first.
    bool startAndRead(const char* what, std::string command, pid_t& pid, std::string& line);

    pid_t display_ = -1;
    pid_t bus_ = -1;
    std::string fault_;
};

} // namespace qb::test
