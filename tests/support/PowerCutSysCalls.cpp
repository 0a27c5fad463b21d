#include "tests/support/PowerCutSysCalls.h"

#include <QDir>
#include <QFile>

#include <cerrno>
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

bool isEngineFile(const QString& name) {
    return name.endsWith(".mdb", Qt::CaseInsensitive) || name.endsWith("-journal");
}

} // namespace

QHash<QString, ino_t> PowerCutSysCalls::names() const {
    QHash<QString, ino_t> all;
    for (const QString& name : QDir(dir_).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (const std::optional<ino_t> inode = inodeOf(dir_ + "/" + name)) {
            all.insert(name, *inode);
        }
    }
    return all;
}

void PowerCutSysCalls::watch(const QString& dir) {
    dir_ = QDir(dir).absolutePath();
    durableNames_ = names();
    durableData_.clear();
    lastSeen_.clear();
    engineAtCut_.clear();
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
    if (cut_) {
        return;
    }
    cut_ = true;
    const QHash<QString, ino_t> now = names();
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (isEngineFile(it.key())) {
            engineAtCut_.insert(it.value(), contentOf(dir_ + "/" + it.key()));
        }
    }
}

bool PowerCutSysCalls::powered() {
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
        const ino_t inode = it.value();
        QByteArray content = durableData_.value(inode, lastSeen_.value(inode));
        if (isEngineFile(it.key()) && engineAtCut_.contains(inode)) {
            content = engineAtCut_.value(inode);
        } else if (isEngineFile(it.key()) && lastSeen_.contains(inode)) {
            content = lastSeen_.value(inode);
        }
        QFile f(dir_ + "/" + it.key());
        if (f.open(QIODevice::WriteOnly)) {
            f.write(content);
        }
    }
}

// A file about to lose a name may lose its last one; what it held then is kept for a name that
// the cut brings back.
void PowerCutSysCalls::remember(const char* path) {
    const QString name = QFile::decodeName(path);
    if (const std::optional<ino_t> inode = inodeOf(name)) {
        if (isEngineFile(name) || !durableData_.contains(*inode)) {
            lastSeen_.insert(*inode, contentOf(name));
        }
    }
}

int PowerCutSysCalls::open(const char* path, int flags, int mode) {
    return powered() ? SysCalls::open(path, flags, mode) : -1;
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
    if (result != 0 || ::fstat(fd, &s) != 0) {
        return result;
    }
    if (S_ISDIR(s.st_mode)) {
        durableNames_ = names();
    } else {
        durableData_.insert(s.st_ino, contentOf(QString("/proc/self/fd/%1").arg(fd)));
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
    remember(to);
    return SysCalls::rename(from, to);
}

int PowerCutSysCalls::link(const char* from, const char* to) {
    return powered() ? SysCalls::link(from, to) : -1;
}

int PowerCutSysCalls::unlink(const char* path) {
    if (!powered()) {
        return -1;
    }
    remember(path);
    return SysCalls::unlink(path);
}

} // namespace qb
