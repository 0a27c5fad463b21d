/*
 * Starts a private Xvfb server, keeps one Xlib connection to it, and times programs by watching
 * that server's root window for map events. The constructor learns the display number through a
 * pipe and subscribes to the root; time() then forks the program with DISPLAY pointing there and
 * reads events until the wanted title maps, the program ends or a minute passes. If the server
 * can't be reached, display_ stays null and time() returns nothing. The destructor closes the
 * connection before it stops the server.
 */
#include "bench/StartupClock.h"

#include <QElapsedTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qb::bench {
namespace {

Display* asDisplay(void* d) {
    return static_cast<Display*>(d);
}

QByteArray windowTitle(Display* d, Window w) {
    char* name = nullptr;
    QByteArray title;
    if (XFetchName(d, w, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

void askToClose(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    // Format 32 data is passed to Xlib as longs, even where a long has 64 bits.
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0; // a window may be gone before its title is read
}

} // namespace

StartupClock::StartupClock() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    xvfb_ = pid;
    // Xvfb writes its display number once it accepts clients.
    char number[16] = {};
    ssize_t got = 0;
    pollfd p{pipeFds[0], POLLIN, 0};
    // Each wait lasts up to 10 s. The number may come in pieces, so reading goes on until a
    // newline, end of file or 15 bytes; the last byte of the buffer stays zero as terminator.
    // "99\n" becomes ":99".
    while (::poll(&p, 1, 10000) > 0 && got < ssize_t(sizeof number) - 1) {
        const ssize_t n = ::read(pipeFds[0], number + got, sizeof number - 1 - size_t(got));
        if (n <= 0 || std::strchr(number, '\n') != nullptr) {
            break;
        }
        got += n;
    }
    ::close(pipeFds[0]);
    displayName_ = ":" + QByteArray(number).trimmed();
    // The handler holds for the whole process; Xlib's default one would exit on the first error.
    XSetErrorHandler(&ignoreErrors);
    display_ = XOpenDisplay(displayName_.constData());
    if (display_ != nullptr) {
        XSelectInput(asDisplay(display_), DefaultRootWindow(asDisplay(display_)),
                     SubstructureNotifyMask);
    }
}

StartupClock::~StartupClock() {
    if (display_ != nullptr) {
        XCloseDisplay(asDisplay(display_));
    }
    if (xvfb_ > 0) {
        ::kill(pid_t(xvfb_), SIGTERM);
        ::waitpid(pid_t(xvfb_), nullptr, 0);
    }
}

std::optional<double> StartupClock::time(const QString& program, const QStringList& environment,
                                         const QByteArray& title) {
    Display* d = asDisplay(display_);
    if (d == nullptr) {
        return std::nullopt;
    }
    // Strings and pointers are built before the fork, so the child only has to exec. envp points
    // into these arrays, so env must not change once it is filled.
    std::vector<QByteArray> env = {"DISPLAY=" + displayName_, "QT_QPA_PLATFORM=xcb"};
    for (const QString& e : environment) {
        env.push_back(e.toUtf8());
    }
    for (char** e = environ; *e != nullptr; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("DISPLAY=") && !entry.startsWith("QT_QPA_PLATFORM=") &&
            !entry.startsWith("XDG_DATA_HOME=") && !entry.startsWith("XDG_RUNTIME_DIR=")) {
            env.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (QByteArray& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    const QByteArray path = program.toLocal8Bit();

    XSync(d, True); // what earlier runs left is no concern of this one
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        char* argv[] = {const_cast<char*>(path.constData()), nullptr};
        ::execve(path.constData(), argv, envp.data());
        ::_exit(127);
    }
    std::optional<double> elapsed;
    const int fd = ConnectionNumber(d);
    // XPending comes before poll because events Xlib has already queued no longer make the socket
    // readable. The 50 ms limit on poll lets the loop notice a program that ended without sending
    // anything.
    while (!elapsed && clock.elapsed() < 60000) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify) {
                continue;
            }
            const QByteArray mapped = windowTitle(d, e.xmap.window);
            if (mapped == title) {
                // Read after the title has been fetched, so the time includes that round trip to
                // the server.
                elapsed = double(clock.nsecsElapsed()) / 1e6;
                break;
            }
            // Override-redirect windows, such as menus and tooltips, are left alone.
            if (!e.xmap.override_redirect) {
                askToClose(d, e.xmap.window);
            }
        }
        if (elapsed || ::waitpid(pid, nullptr, WNOHANG) == pid) {
            break;
        }
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 50);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return elapsed;
}

} // namespace qb::bench
