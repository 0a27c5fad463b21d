#include "tests/support/PowerCutSysCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace qb {
namespace {

std::optional<ino_t> inodeOf(const QString& path) {
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0 || !S_ISREG(s.st_mode)) {
        return std::nullopt;
    }
    return s.st_ino;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

PowerCutSysCalls::FileId PowerCutSysCalls::fileOf(ino_t inode) {
    const auto known = files_.constFind(inode);
    return known != files_.cend() ? known.value() : files_[inode] = ++lastFile_;
}

QHash<QString, PowerCutSysCalls::FileId> PowerCutSysCalls::names() {
    QHash<QString, FileId> all;
    for (const QString& name : QDir(dir_).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (const std::optional<ino_t> inode = inodeOf(dir_ + "/" + name)) {
            all.insert(name, fileOf(*inode));
        }
    }
    return all;
}

void PowerCutSysCalls::watch(const QString& dir) {
    dir_ = QDir(dir).canonicalPath();
    files_.clear();
    lastFile_ = 0;
    durableNames_ = names();
    durableData_.clear();
    lastSeen_.clear();
    for (auto it = durableNames_.cbegin(); it != durableNames_.cend(); ++it) {
        durableData_.insert(it.value(), contentOf(dir_ + "/" + it.key()));
    }
    cut_ = false;
    cutAt_ = 0;
    calls_ = 0;
}

void PowerCutSysCalls::cutAt(int n) {
    cutAt_ = n;
    calls_ = 0;
}

void PowerCutSysCalls::powerGoes() {
    cut_ = true;
}

bool PowerCutSysCalls::powered() {
    if (dir_.isEmpty()) {
        return true;
    }
    ++calls_;
    if (!cut_ && (cutAt_ == 0 || calls_ < cutAt_)) {
        return true;
    }
    powerGoes();
    errno = EIO;
    return false;
}

void PowerCutSysCalls::restoreDurable() {
    powerGoes();
    for (const QString& name : QDir(dir_).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::remove(dir_ + "/" + name);
    }
    for (auto it = durableNames_.cbegin(); it != durableNames_.cend(); ++it) {
        QFile f(dir_ + "/" + it.key());
        if (f.open(QIODevice::WriteOnly)) {
            f.write(durableData_.value(it.value(), lastSeen_.value(it.value())));
        }
    }
    dir_.clear();
    cut_ = false;
    cutAt_ = 0;
}

bool PowerCutSysCalls::holds(const char* path) const {
    return !dir_.isEmpty() && path != nullptr &&
           QDir(QFileInfo(QFile::decodeName(path)).absolutePath()).canonicalPath() == dir_;
}

void PowerCutSysCalls::made(const char* path) {
    if (const std::optional<ino_t> inode = inodeOf(QFile::decodeName(path))) {
        files_[*inode] = ++lastFile_;
    }
}

void PowerCutSysCalls::synced(const char* path) {
    const QString name = QFile::decodeName(path);
    if (const std::optional<ino_t> inode = inodeOf(name)) {
        durableData_.insert(fileOf(*inode), contentOf(name));
    }
}

void PowerCutSysCalls::directorySynced() {
    durableNames_ = names();
}

// A file about to lose a name may lose its last one; what it held then is kept for a name that
// the cut brings back.
void PowerCutSysCalls::removing(const char* path) {
    if (dir_.isEmpty()) {
        return;
    }
    const QString name = QFile::decodeName(path);
    if (const std::optional<ino_t> inode = inodeOf(name)) {
        const FileId file = fileOf(*inode);
        if (!durableData_.contains(file)) {
            lastSeen_.insert(file, contentOf(name));
        }
    }
}

int PowerCutSysCalls::open(const char* path, int flags, int mode) {
    if (!powered()) {
        return -1;
    }
    const bool making = !dir_.isEmpty() && (flags & O_CREAT) && !inodeOf(QFile::decodeName(path));
    const int fd = SysCalls::open(path, flags, mode);
    if (fd >= 0 && making) {
        made(path);
    }
    return fd;
}

ssize_t PowerCutSysCalls::read(int fd, void* buffer, size_t size) {
    return powered() ? SysCalls::read(fd, buffer, size) : -1;
}

ssize_t PowerCutSysCalls::write(int fd, const void* buffer, size_t size) {
    return powered() ? SysCalls::write(fd, buffer, size) : -1;
}

int PowerCutSysCalls::fsync(int fd) {
    if (!powered()) {
        return -1;
    }
    const int result = SysCalls::fsync(fd);
    struct stat s {};
    if (dir_.isEmpty() || result != 0 || ::fstat(fd, &s) != 0) {
        return result;
    }
    if (S_ISDIR(s.st_mode)) {
        directorySynced();
    } else {
        durableData_.insert(fileOf(s.st_ino), contentOf(QString("/proc/self/fd/%1").arg(fd)));
    }
    return result;
}

int PowerCutSysCalls::close(int fd) {
    const bool on = powered();
    SysCalls::close(fd); // the descriptor is released whatever happens
    return on ? 0 : -1;
}

int PowerCutSysCalls::rename(const char* from, const char* to) {
    if (!powered()) {
        return -1;
    }
    removing(to);
    return SysCalls::rename(from, to);
}

int PowerCutSysCalls::link(const char* from, const char* to) {
    return powered() ? SysCalls::link(from, to) : -1;
}

int PowerCutSysCalls::unlink(const char* path) {
    if (!powered()) {
        return -1;
    }
    removing(path);
    return SysCalls::unlink(path);
}

} // namespace qb
