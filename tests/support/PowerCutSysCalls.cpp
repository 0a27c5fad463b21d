/*
 * Plays a power cut on one watched directory by keeping two records beside the real files: what
 * has been synced, and the changes made since, in order. Each system call first asks powered(),
 * then does its work and notes the change to content or names; a sync of a file or of the
 * directory moves its part into the durable record. restoreDurable() then rewrites the directory
 * from those records. Content and names are kept apart, since syncing a file does not make its
 * name durable, nor the other way round. watch() must come first: without a directory, calls pass
 * uncounted.
 */
#include "tests/support/PowerCutSysCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

// Gives nothing for a missing path, a directory or a symbolic link, which lstat does not follow;
// only regular files are tracked.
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

// Files go by numbers of their own, from 1 up, because the system may give the inode of a deleted
// file to a new one.
PowerCutSysCalls::FileId PowerCutSysCalls::fileOf(ino_t inode) {
    const auto known = files_.constFind(inode);
    return known != files_.cend() ? known.value() : files_[inode] = ++lastFile_;
}

// Two hard links to one file get the same number, so they stay one file in the records.
QHash<QString, PowerCutSysCalls::FileId> PowerCutSysCalls::names() {
    QHash<QString, FileId> all;
    for (const QString& name : QDir(dir_).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (const std::optional<ino_t> inode = inodeOf(dir_ + "/" + name)) {
            all.insert(name, fileOf(*inode));
        }
    }
    return all;
}

// What the directory holds now counts as synced, names and content alike. The path is made
// canonical because holds() compares it with canonical paths, and it must be set before names()
// reads the directory.
void PowerCutSysCalls::watch(const QString& dir) {
    dir_ = QDir(dir).canonicalPath();
    files_.clear();
    lastFile_ = 0;
    durableNames_ = names();
    durableData_.clear();
    lastSeen_.clear();
    unsyncedContent_.clear();
    unsyncedNames_.clear();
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
    // With a cut at 3, calls 1 and 2 go through and the third fails; cut_ then stays set, so the
    // later ones fail too.
    if (!cut_ && (cutAt_ == 0 || calls_ < cutAt_)) {
        return true;
    }
    powerGoes();
    errno = EIO;
    return false;
}

// Starts from the synced names and keeps or drops each later change by an even draw, in the order
// they were made. A change whose source name is not there does nothing: if the making of a
// temporary file is lost but its renaming over a note is kept, the note still names its old file.
QHash<QString, PowerCutSysCalls::FileId>
PowerCutSysCalls::survivingNames(std::mt19937& draw) const {
    QHash<QString, FileId> names = durableNames_;
    for (const NameChange& change : unsyncedNames_) {
        if (draw() % 2 == 0) {
            continue;
        }
        switch (change.kind) {
        case NameChange::Kind::Made:
            names.insert(change.to, change.file);
            break;
        case NameChange::Kind::Renamed:
            if (names.contains(change.from)) {
                names.insert(change.to, names.take(change.from));
            }
            break;
        case NameChange::Kind::Linked:
            if (names.contains(change.from)) {
                names.insert(change.to, names.value(change.from));
            }
            break;
        case NameChange::Kind::Exchanged:
            if (names.contains(change.from) && names.contains(change.to)) {
                // Kept aside because the next insert overwrites it.
                const FileId from = names.value(change.from);
                names.insert(change.from, names.value(change.to));
                names.insert(change.to, from);
            }
            break;
        case NameChange::Kind::Removed:
            names.remove(change.to);
            break;
        }
    }
    return names;
}

// Each write since the last sync may be lost by itself. If a new file got 4 bytes at 0 and 4 bytes
// at 4 and the first write is lost, the result is 4 zero bytes followed by the second write.
QByteArray PowerCutSysCalls::survivingContent(FileId file, std::mt19937& draw) const {
    QByteArray content = durableData_.value(file);
    for (const ContentChange& change : unsyncedContent_.value(file)) {
        if (draw() % 2 == 0) {
            continue;
        }
        if (change.truncates) {
            // A size beyond the present end lengthens the content with zeros.
            content.resize(change.at, '\0');
            continue;
        }
        const qint64 end = change.at + change.bytes.size();
        if (content.size() < end) {
            content.resize(end, '\0');
        }
        content.replace(change.at, change.bytes.size(), change.bytes);
    }
    return content;
}

// Without a seed only what was synced comes back; with one, a random part of the later changes
// does too. The files are removed and rewritten through QFile, which the cut does not stop.
// Clearing the directory at the end stops the watch, so calls work again until watch() starts
// anew.
void PowerCutSysCalls::restoreDurable() {
    powerGoes();
    for (const QString& name : QDir(dir_).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::remove(dir_ + "/" + name);
    }
    std::mt19937 draw(seed_.value_or(0));
    const QHash<QString, FileId> names = seed_ ? survivingNames(draw) : durableNames_;
    QHash<FileId, QByteArray> contents;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        // The content of a file is drawn once, so two names of the same file come back with the
        // same bytes.
        if (!contents.contains(it.value())) {
            // Without a seed, a file whose name was synced but whose content was not comes back
            // empty, unless removing() kept what it held.
            contents.insert(it.value(),
                            seed_ ? survivingContent(it.value(), draw)
                                  : durableData_.value(it.value(), lastSeen_.value(it.value())));
        }
        QFile f(dir_ + "/" + it.key());
        if (f.open(QIODevice::WriteOnly)) {
            f.write(contents.value(it.value()));
        }
    }
    dir_.clear();
    cut_ = false;
    cutAt_ = 0;
}

// Resolves the parent directory rather than the path itself, so it also answers for a name that
// has just been removed. Files in subdirectories do not count.
bool PowerCutSysCalls::holds(const char* path) const {
    return !dir_.isEmpty() && path != nullptr &&
           QDir(QFileInfo(QFile::decodeName(path)).absolutePath()).canonicalPath() == dir_;
}

QString PowerCutSysCalls::nameOf(const char* path) const {
    return QFileInfo(QFile::decodeName(path)).fileName();
}

void PowerCutSysCalls::changedContent(FileId file, ContentChange change) {
    unsyncedContent_[file].append(std::move(change));
}

void PowerCutSysCalls::changedName(NameChange change) {
    unsyncedNames_.append(std::move(change));
}

// Takes a new number even when the inode is known; otherwise a file on a reused inode would
// inherit the synced content of the deleted one.
void PowerCutSysCalls::made(const char* path) {
    if (const std::optional<ino_t> inode = inodeOf(QFile::decodeName(path))) {
        files_[*inode] = ++lastFile_;
        changedName({NameChange::Kind::Made, {}, nameOf(path), lastFile_});
    }
}

// Makes the content durable but not the name, which waits for directorySynced().
void PowerCutSysCalls::synced(const char* path) {
    const QString name = QFile::decodeName(path);
    if (const std::optional<ino_t> inode = inodeOf(name)) {
        durableData_.insert(fileOf(*inode), contentOf(name));
        unsyncedContent_.remove(fileOf(*inode));
    }
}

// The names become durable as they stand, whatever they point to: a file renamed without its own
// sync keeps its new name but may lose its content.
void PowerCutSysCalls::directorySynced() {
    durableNames_ = names();
    unsyncedNames_.clear();
}

void PowerCutSysCalls::written(const char* path, qint64 at, const QByteArray& bytes) {
    if (const std::optional<ino_t> inode = inodeOf(QFile::decodeName(path))) {
        changedContent(fileOf(*inode), {at, bytes, false});
    }
}

// The new size is carried in the position, and the flag tells the change from a write.
void PowerCutSysCalls::truncated(const char* path, qint64 size) {
    if (const std::optional<ino_t> inode = inodeOf(QFile::decodeName(path))) {
        changedContent(fileOf(*inode), {size, {}, true});
    }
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
        // Synced content is already on record, so only a file without any needs a copy.
        if (!durableData_.contains(file)) {
            lastSeen_.insert(file, contentOf(name));
        }
    }
}

void PowerCutSysCalls::removed(const char* path) {
    if (holds(path)) {
        changedName({NameChange::Kind::Removed, {}, nameOf(path), 0});
    }
}

int PowerCutSysCalls::open(const char* path, int flags, int mode) {
    if (!powered()) {
        return -1;
    }
    // Asked before the open, since afterwards the file exists in either case. Opening an existing
    // file with O_CREAT makes no name.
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
    if (!powered()) {
        return -1;
    }
    // Read before the write, which moves the position.
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const ssize_t done = SysCalls::write(fd, buffer, size);
    struct stat s {};
    // Only the descriptor is known here, so its path comes from the link under /proc, to tell
    // whether the file lies in the watched directory.
    const QByteArray target =
        QFile::encodeName(QFileInfo(QString("/proc/self/fd/%1").arg(fd)).symLinkTarget());
    if (done > 0 && at >= 0 && holds(target.constData()) && ::fstat(fd, &s) == 0) {
        // Records the bytes really taken, which may be fewer than asked for.
        changedContent(fileOf(s.st_ino),
                       {at, QByteArray(static_cast<const char*>(buffer), done), false});
    }
    return done;
}

int PowerCutSysCalls::fsync(int fd) {
    if (!powered()) {
        return -1;
    }
    const int result = SysCalls::fsync(fd);
    struct stat s {};
    // A sync that failed makes nothing durable.
    if (dir_.isEmpty() || result != 0 || ::fstat(fd, &s) != 0) {
        return result;
    }
    if (S_ISDIR(s.st_mode)) {
        directorySynced();
    } else {
        // Opening the file through /proc gives a position of its own, so all of it is read without
        // moving the caller's descriptor.
        durableData_.insert(fileOf(s.st_ino), contentOf(QString("/proc/self/fd/%1").arg(fd)));
        unsyncedContent_.remove(fileOf(s.st_ino));
    }
    return result;
}

int PowerCutSysCalls::close(int fd) {
    // Asked first so that the close counts as a call and can be the one where the power goes.
    const bool on = powered();
    SysCalls::close(fd); // the descriptor is released whatever happens
    return on ? 0 : -1;
}

int PowerCutSysCalls::rename(const char* from, const char* to) {
    if (!powered()) {
        return -1;
    }
    // Must come before the rename, which may take the last name of the file now at the target.
    removing(to);
    const int result = SysCalls::rename(from, to);
    if (result == 0 && holds(to)) {
        changedName({NameChange::Kind::Renamed, nameOf(from), nameOf(to), 0});
    }
    return result;
}

int PowerCutSysCalls::link(const char* from, const char* to) {
    if (!powered()) {
        return -1;
    }
    const int result = SysCalls::link(from, to);
    if (result == 0 && holds(to)) {
        changedName({NameChange::Kind::Linked, nameOf(from), nameOf(to), 0});
    }
    return result;
}

int PowerCutSysCalls::exchange(const char* a, const char* b) {
    if (!powered()) {
        return -1;
    }
    // Both files keep a name, so unlike rename there is no content to save first.
    const int result = SysCalls::exchange(a, b);
    if (result == 0 && holds(b)) {
        changedName({NameChange::Kind::Exchanged, nameOf(a), nameOf(b), 0});
    }
    return result;
}

int PowerCutSysCalls::unlink(const char* path) {
    if (!powered()) {
        return -1;
    }
    // Reads the content while the name still leads to it; the removal itself is recorded only once
    // it has succeeded.
    removing(path);
    const int result = SysCalls::unlink(path);
    if (result == 0) {
        removed(path);
    }
    return result;
}

} // namespace qb
