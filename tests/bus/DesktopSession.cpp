#include "tests/bus/DesktopSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace qb::test {
namespace {

void stop(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace

bool DesktopSession::startAndRead(const char* what, std::string command, pid_t& pid,
                                  std::string& line) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        fault_ = std::string("no pipe for ") + what;
        return false;
    }
    // The child's copy of the write end is the one descriptor left open across the exec; the
    // pipe's own ends lie above it, so that the copy is always a new descriptor.
    const int childEnd = 3;
    for (int& end : ends) {
        const int high = fcntl(end, F_DUPFD_CLOEXEC, 10);
        close(end);
        end = high;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], childEnd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string at = std::to_string(childEnd);
    for (std::string::size_type i; (i = command.find("FD")) != std::string::npos;) {
        command.replace(i, 2, at);
    }
    const char* argv[] = {"/bin/sh", "-c", nullptr, nullptr};
    const std::string exec = "exec " + command;
    argv[2] = exec.c_str();
    const int spawned =
        posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        pid = -1;
        fault_ = std::string("cannot start ") + what;
        return false;
    }
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(ends[0]);
    if (line.empty()) {
        fault_ = std::string(what) + " did not start (" + command + ")";
        return false;
    }
    return true;
}

DesktopSession::DesktopSession() {
    std::string display;
    if (!startAndRead("the X server", "Xvfb -displayfd FD -screen 0 1280x1024x24 -nolisten tcp",
                      display_, display)) {
        return;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    std::string address;
    if (!startAndRead("the session bus", "dbus-daemon --session --nofork --print-address=FD", bus_,
                      address)) {
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The program tells the bus of its windows once a screen reader's bus is there, as it does
    // for a user whose screen reader runs.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
}

DesktopSession::~DesktopSession() {
    stop(bus_);
    stop(display_);
}

} // namespace qb::test
