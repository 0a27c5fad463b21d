#include "platform/widgets/SystemEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace qb {
namespace {

// The end of the session, a closed terminal, and Ctrl+C in the terminal the program was started
// from.
constexpr int handledSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler reaches nothing but what lives at namespace scope; this is the one value it
// needs, the pipe's write end, or -1 while no SystemEnd exists.
std::atomic<int> signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free,
              "the signal handler may only use lock-free atomics");

// Only calls that are safe in a signal handler: write() to a non-blocking pipe, errno kept.
extern "C" void onEndSignal(int number) {
    const int savedErrno = errno;
    const int fd = signalPipe.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(number);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

void handle(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // The file calls interrupted by a signal go on instead of failing half-way through a save.
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

} // namespace

SystemEnd::SystemEnd(QObject* parent) : QObject(parent) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        readEnd_ = fds[0];
        writeEnd_ = fds[1];
        notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &SystemEnd::readPipe);
        signalPipe.store(writeEnd_);
        for (const int number : handledSignals) {
            handle(number, &onEndSignal);
        }
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Direct: the save has run when the slot returns, and only then is the manager answered.
        connect(
            app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { sessionEnding(); }, Qt::DirectConnection);
    }
}

SystemEnd::~SystemEnd() {
    if (writeEnd_ < 0) {
        return;
    }
    for (const int number : handledSignals) {
        handle(number, SIG_DFL);
    }
    signalPipe.store(-1);
    ::close(writeEnd_);
    ::close(readEnd_);
}

void SystemEnd::sessionEnding() {
    emit saveRequested();
}

void SystemEnd::readPipe() {
    unsigned char bytes[64];
    bool signalled = false;
    while (::read(readEnd_, bytes, sizeof bytes) > 0) {
        signalled = true;
    }
    if (signalled && !ended_) {
        ended_ = true;
        emit endRequested();
    }
}

} // namespace qb
