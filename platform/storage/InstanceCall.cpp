/*
 * Passes a one-word datagram between two processes of the same user through a Unix socket in a
 * private directory. The receiving side calls listen() once, which prepares the directory, binds
 * the socket and hands it to a notifier; the event loop then runs receive(), which checks sender
 * and content before emitting called(). The sending side needs no object: the static call() checks
 * the directory in the same way, sends and reports whether the datagram was accepted.
 */
#include "platform/storage/InstanceCall.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qb {
namespace {

constexpr char socketName[] = "/call";

// The socket's address, or false when the path does not fit in one.
bool addressOf(const QString& directory, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(directory) + socketName;
    // Equal size is refused too, so a zero byte from the memset always ends the path: with a
    // 108-byte sun_path, 107 bytes fit and 108 do not.
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        return false;
    }
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// A directory, not a link, that this user owns and no one else may enter or change: whatever
// socket lies in it was made by this user.
bool isPrivate(const QString& directory) {
    struct stat info {};
    if (::lstat(QFile::encodeName(directory).constData(), &info) != 0) {
        return false;
    }
    // Any group or other bit refuses the directory: 0750 & 077 leaves 050, while 0700 leaves 0.
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

bool makePrivate(const QString& directory) {
    const QByteArray path = QFile::encodeName(directory);
    // An existing entry is accepted here only because isPrivate() then judges its type, owner and
    // mode. Parent directories are not created.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return isPrivate(directory);
}

} // namespace

InstanceCall::InstanceCall(const QString& directory, QObject* parent)
    : QObject(parent), directory_(directory) {}

InstanceCall::~InstanceCall() {
    // An object that never bound must not unlink the path, as the socket there may belong to
    // another process.
    if (socket_ < 0) {
        return;
    }
    ::close(socket_);
    sockaddr_un address{};
    if (addressOf(directory_, address)) {
        ::unlink(address.sun_path);
    }
}

bool InstanceCall::listen() {
    sockaddr_un address{};
    // A repeated call while listening returns true and changes nothing. The address is checked
    // first, so a path that is too long creates no directory.
    if (socket_ >= 0 || !addressOf(directory_, address) || !makePrivate(directory_)) {
        return socket_ >= 0;
    }
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // The kernel tells who sent each message.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof(on));
    // Only the holder of the lock listens: a socket found here was left by a program that ended.
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    // Set only after bind succeeds, so a failed attempt leaves -1 and listen() can be tried again.
    socket_ = fd;
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InstanceCall::receive);
    return true;
}

void InstanceCall::receive() {
    // Empties the queue until recvmsg fails, normally because nothing is waiting; two valid
    // messages give two signals.
    for (;;) {
        // For "forward" this is 9 bytes against the 7 sent, so a longer datagram shows up by its
        // length or by MSG_TRUNC.
        char bytes[sizeof(message) + 1];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        iovec part{bytes, sizeof(bytes)};
        msghdr received{};
        received.msg_iov = &part;
        received.msg_iovlen = 1;
        received.msg_control = control;
        received.msg_controllen = sizeof(control);
        const ssize_t length = ::recvmsg(socket_, &received, MSG_DONTWAIT);
        if (length < 0) {
            return;
        }
        const cmsghdr* header = CMSG_FIRSTHDR(&received);
        // Stays false when no credentials arrive, so such a message is dropped.
        bool sameUser = false;
        if (header != nullptr && header->cmsg_level == SOL_SOCKET &&
            header->cmsg_type == SCM_CREDENTIALS) {
            ucred sender{};
            std::memcpy(&sender, CMSG_DATA(header), sizeof(sender));
            sameUser = sender.uid == ::getuid();
        }
        const bool expected = (received.msg_flags & MSG_TRUNC) == 0 &&
                              length == static_cast<ssize_t>(sizeof(message) - 1) &&
                              std::memcmp(bytes, message, sizeof(message) - 1) == 0;
        if (sameUser && expected) {
            emit called();
        }
    }
}

bool InstanceCall::call(const QString& directory) {
    sockaddr_un address{};
    if (!addressOf(directory, address) || !isPrivate(directory)) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // MSG_DONTWAIT makes a full queue fail at once instead of holding up the caller; a socket file
    // nobody has open fails too.
    const ssize_t sent = ::sendto(fd, message, sizeof(message) - 1, MSG_DONTWAIT | MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    ::close(fd);
    return sent == static_cast<ssize_t>(sizeof(message) - 1);
}

} // namespace qb
