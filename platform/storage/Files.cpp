#include "platform/storage/Files.h"

#include "platform/storage/SysCalls.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>

namespace qb {
namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString directoryOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// The names of the files of dir (links to files included) that keep accepts, in no order. They
// are read straight from the directory: a folder holds a note per theme, and a listing through
// QDir cost a full folder's start-up more than all the rest of it.
QStringList fileNames(const QString& dir, const std::function<bool(const QString&)>& keep,
                      const std::function<bool(std::string_view)>& look = {}) {
    QStringList names;
    DIR* d = ::opendir(native(dir).constData());
    if (d == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(d)) {
        if (look && !look(entry->d_name)) {
            continue;
        }
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            file = ::fstatat(::dirfd(d), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (file) {
            const QString name = QFile::decodeName(entry->d_name);
            if (keep(name)) {
                names.append(name);
            }
        }
    }
    ::closedir(d);
    return names;
}

constexpr char tempRole[] = "tmp";
constexpr char keptRole[] = "prev";

// A hidden name beside the target that no file of the program can have: the program's names never
// start with a dot, and the random part keeps two writers from meeting.
QString besideName(const QString& path, const char* role) {
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.') +
           QLatin1String(role) + QLatin1Char('-') +
           QString::number(QRandomGenerator::global()->generate(), 16);
}

// Retries a call the system interrupted before it did anything.
template <typename Call> auto uninterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) {
            return result;
        }
    }
}

int unlinkFile(SysCalls& sys, const QString& path) {
    return uninterrupted([&] { return sys.unlink(native(path)); });
}

int renameFile(SysCalls& sys, const QString& from, const QString& to) {
    return uninterrupted([&] { return sys.rename(native(from), native(to)); });
}

int exchangeFiles(SysCalls& sys, const QString& a, const QString& b) {
    return uninterrupted([&] { return sys.exchange(native(a), native(b)); });
}

// A file system or a system that cannot swap two names says so with these.
bool cannotExchange(int error) {
    return error == EINVAL || error == ENOSYS;
}

// A file without hard links cannot keep the old content under a second name; the replace then goes
// ahead without a way back from a failed directory sync.
bool noHardLinksHere(int error) {
    return error == EPERM || error == EOPNOTSUPP;
}

constexpr int nameAttempts = 16;

enum class Written { Done, NameTaken, Failed };

// Opens a file that must not exist yet, for writing; -1 with errno set when it cannot.
int openNew(SysCalls& sys, const QString& path) {
    return uninterrupted(
        [&] { return sys.open(native(path), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
}

bool writeAll(SysCalls& sys, int fd, const char* data, qsizetype size) {
    for (qsizetype done = 0; done < size;) {
        const ssize_t put =
            uninterrupted([&] { return sys.write(fd, data + done, size_t(size - done)); });
        if (put <= 0) {
            return false;
        }
        done += put;
    }
    return true;
}

// Syncs and closes a file written; false when either failed, the descriptor released either way.
bool syncAndClose(SysCalls& sys, int fd, bool written) {
    const bool synced = written && uninterrupted([&] { return sys.fsync(fd); }) == 0;
    // An interrupted close has still released the descriptor, and the data is already on disk.
    return (sys.close(fd) == 0 || errno == EINTR) && synced;
}

bool syncDirectory(SysCalls& sys, const QString& path) {
    const int fd = uninterrupted(
        [&] { return sys.open(native(directoryOf(path)), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    if (fd < 0) {
        return false;
    }
    // Some file systems cannot sync a directory at all and say so with EINVAL; their entries are
    // as durable as they will ever be.
    const bool synced = uninterrupted([&] { return sys.fsync(fd); }) == 0 || errno == EINVAL;
    const bool closed = sys.close(fd) == 0 || errno == EINTR;
    return synced && closed;
}

// Writes a file that must not exist yet and syncs it; a file begun and not finished is removed.
Written writeNewFile(SysCalls& sys, const QString& path, const QByteArray& bytes) {
    const int fd = openNew(sys, path);
    if (fd < 0) {
        return errno == EEXIST ? Written::NameTaken : Written::Failed;
    }
    const bool ok = syncAndClose(sys, fd, writeAll(sys, fd, bytes.constData(), bytes.size()));
    if (!ok) {
        unlinkFile(sys, path);
        return Written::Failed;
    }
    return Written::Done;
}

// A printed document arrives in many small pieces; they are gathered into writes of this size.
constexpr qsizetype newFileChunk = 1 << 16;

} // namespace

NewFile::NewFile(SysCalls& sys, QString path) : sys_(sys), path_(std::move(path)) {
    for (int attempt = 0; attempt < nameAttempts && fd_ < 0; ++attempt) {
        temp_ = besideName(path_, tempRole);
        fd_ = openNew(sys_, temp_);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ >= 0) {
        open(QIODevice::WriteOnly);
    }
}

NewFile::~NewFile() {
    discard();
}

qint64 NewFile::readData(char*, qint64) {
    return -1;
}

qint64 NewFile::writeData(const char* data, qint64 size) {
    if (fd_ < 0 || failed_) {
        return -1;
    }
    pending_.append(data, size);
    if (pending_.size() >= newFileChunk && !flush()) {
        return -1;
    }
    return size;
}

bool NewFile::flush() {
    failed_ = failed_ || !writeAll(sys_, fd_, pending_.constData(), pending_.size());
    pending_.clear();
    return !failed_;
}

bool NewFile::finish() {
    if (fd_ < 0) {
        return false;
    }
    bool ok = syncAndClose(sys_, fd_, flush());
    fd_ = -1;
    close();
    // A link, unlike a rename, never takes the name from a file that has it meanwhile; where
    // there are no hard links, the rename goes ahead only onto a name still free.
    bool named = false;
    if (ok && uninterrupted([&] { return sys_.link(native(temp_), native(path_)); }) == 0) {
        // The file is whole under its name. The hidden second name is tried twice, so that a
        // passing fault does not leave it beside the user's documents.
        named = true;
        if (unlinkFile(sys_, temp_) != 0 && unlinkFile(sys_, temp_) != 0) {
            leftover_ = temp_;
        }
    } else if (ok && noHardLinksHere(errno) && !QFileInfo::exists(path_)) {
        named = renameFile(sys_, temp_, path_) == 0;
        ok = named;
    } else {
        ok = false;
    }
    if (!named) {
        unlinkFile(sys_, temp_);
    }
    temp_.clear();
    if (ok && syncDirectory(sys_, path_)) {
        return true;
    }
    if (named) {
        unlinkFile(sys_, path_);
    }
    return false;
}

void NewFile::discard() {
    if (fd_ >= 0) {
        sys_.close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        unlinkFile(sys_, temp_);
        temp_.clear();
    }
    close();
}

Files::Files(SysCalls& sys) : sys_(sys) {}

std::unique_ptr<NewFile> Files::create(const QString& path) {
    return std::make_unique<NewFile>(sys_, path);
}

std::optional<QByteArray> Files::read(const QString& path) const {
    const int fd = uninterrupted([&] { return sys_.open(native(path), O_RDONLY | O_CLOEXEC, 0); });
    if (fd < 0) {
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = uninterrupted([&] { return sys_.read(fd, buffer, sizeof buffer); });
        if (got < 0) {
            sys_.close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, got);
    }
    // Everything has been read: a failing close of a file only read cannot change what it held.
    sys_.close(fd);
    return bytes;
}

bool Files::replace(const QString& path, const QByteArray& bytes) {
    QString temp;
    for (int attempt = 0; attempt < nameAttempts && temp.isEmpty(); ++attempt) {
        temp = besideName(path, tempRole);
        const Written written = writeNewFile(sys_, temp, bytes);
        if (written == Written::Failed) {
            return false;
        }
        if (written == Written::NameTaken) {
            temp.clear();
        }
    }
    if (temp.isEmpty()) {
        return false;
    }
    if (!exists(path)) {
        if (renameFile(sys_, temp, path) != 0) {
            unlinkFile(sys_, temp);
            return false;
        }
        if (syncDirectoryOf(path)) {
            return true;
        }
        unlinkFile(sys_, path);
        return false;
    }
    // The new content and the old swap names in one step: the old one keeps the temporary's name
    // until the new one is durable, so that a failed directory sync can put it back in one step.
    if (exchangeFiles(sys_, temp, path) == 0) {
        if (syncDirectoryOf(path) && unlinkFile(sys_, temp) == 0) {
            return true;
        }
        exchangeFiles(sys_, temp, path);
        unlinkFile(sys_, temp);
        return false;
    }
    if (!cannotExchange(errno)) {
        unlinkFile(sys_, temp);
        return false;
    }
    return replaceKeepingLink(temp, path);
}

bool Files::replaceKeepingLink(const QString& temp, const QString& path) {
    // The old content keeps a second, hard-linked name until the new one is durable.
    QString kept;
    bool linkless = false;
    for (int attempt = 0; !linkless && attempt < nameAttempts && kept.isEmpty(); ++attempt) {
        kept = besideName(path, keptRole);
        if (uninterrupted([&] { return sys_.link(native(path), native(kept)); }) != 0) {
            const int error = errno;
            kept.clear();
            linkless = noHardLinksHere(error);
            if (!linkless && error != EEXIST) {
                break;
            }
        }
    }
    if (!linkless && kept.isEmpty()) {
        unlinkFile(sys_, temp);
        return false;
    }
    if (renameFile(sys_, temp, path) != 0) {
        unlinkFile(sys_, temp);
        if (!kept.isEmpty()) {
            unlinkFile(sys_, kept);
        }
        return false;
    }
    const bool durable = syncDirectoryOf(path);
    if (durable && (kept.isEmpty() || unlinkFile(sys_, kept) == 0)) {
        return true;
    }
    if (!kept.isEmpty()) {
        renameFile(sys_, kept, path);
    }
    return false;
}

bool Files::copy(const QString& from, const QString& to) {
    const std::optional<QByteArray> bytes = read(from);
    return bytes && replace(to, *bytes);
}

Files::Renamed Files::rename(const QString& from, const QString& to) {
    if (renameFile(sys_, from, to) != 0) {
        return Renamed::Not;
    }
    const bool targetSynced = syncDirectoryOf(to);
    const bool sourceSynced = directoryOf(from) == directoryOf(to) || syncDirectoryOf(from);
    return targetSynced && sourceSynced ? Renamed::Durably : Renamed::NotDurably;
}

bool Files::remove(const QString& path) {
    if (unlinkFile(sys_, path) != 0) {
        return errno == ENOENT;
    }
    return syncDirectoryOf(path);
}

bool Files::exists(const QString& path) const {
    return QFileInfo::exists(path);
}

std::optional<Files::Stamp> Files::stamp(const QString& path) const {
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return Stamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                 quint64(st.st_ino)};
}

std::optional<QString> Files::findIgnoringCase(const QString& dir, const QString& name) const {
    QStringList names = fileNames(dir, [](const QString&) { return true; });
    names.sort();
    if (names.contains(name)) {
        return name;
    }
    for (const QString& candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

QStringList Files::listBySuffix(const QString& dir, const QString& suffix) const {
    QStringList names = fileNames(
        dir, [&](const QString& name) { return name.endsWith(suffix, Qt::CaseInsensitive); });
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QStringList Files::names(const QString& dir) const {
    return fileNames(dir, [](const QString&) { return true; });
}

QStringList Files::hiddenOrEndingWith(const QString& dir, const QList<QByteArray>& suffixes) const {
    return fileNames(
        dir, [](const QString&) { return true; },
        [&suffixes](std::string_view name) {
            return name.starts_with('.') ||
                   std::any_of(suffixes.begin(), suffixes.end(), [name](const QByteArray& suffix) {
                       return name.ends_with(
                           std::string_view(suffix.constData(), std::size_t(suffix.size())));
                   });
        });
}

QStringList Files::leftoverTemporaries(const QStringList& names) {
    // Exactly what besideName() makes: a dot, the target's name, the role, a 32-bit hex number.
    static const QRegularExpression own(QStringLiteral("^\\..+\\.(%1|%2)-[0-9a-f]{1,8}$")
                                            .arg(QLatin1String(tempRole), QLatin1String(keptRole)));
    QStringList leftovers;
    for (const QString& name : names) {
        if (name.startsWith(QLatin1Char('.')) && own.match(name).hasMatch()) {
            leftovers.append(name);
        }
    }
    leftovers.sort();
    return leftovers;
}

bool Files::syncDirectoryOf(const QString& path) {
    return syncDirectory(sys_, path);
}

} // namespace qb
