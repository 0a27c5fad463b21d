#include "platform/storage/SingleInstance.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

// Whether the descriptor's file is the one the path names now: a holder that ends takes the name
// away before it lets the lock go, so a lock won on a file that lost its name was won too late.
bool stillNamed(int fd, const QByteArray& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath) : path_(lockPath) {}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) {
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
}

bool SingleInstance::acquire() {
    const QByteArray path = QFile::encodeName(path_);
    while (fd_ < 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool interrupted = errno == EINTR;
            ::close(fd);
            if (interrupted) {
                continue;
            }
            return false;
        }
        if (stillNamed(fd, path)) {
            fd_ = fd;
        } else {
            ::close(fd);
        }
    }
    return true;
}

} // namespace qb
