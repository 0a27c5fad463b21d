#pragma once

#include "platform/storage/SysCalls.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <random>

#include <sys/types.h>

namespace qb {

// A machine that can lose power. It remembers, for the directory it watches, what has reached the
// disk: each file's content as at its last fsync, each name as at the directory's last fsync.
// From the chosen call on, every call fails and does nothing, as if the power had gone there;
// restoreDurable() then puts the directory back to what a restart would find: unsynced writes,
// names and deletions thrown away.
//
// SQLite's writes reach the same disk through PowerCutVfs: its writes, syncs, truncations,
// deletions and the files it makes count as calls here, and the journal it makes and deletes is a
// name like any other, durable once the directory is synced.
//
// A disk may also write out some of what it was given since the last sync, in whatever order it
// likes: with keepSomeUnsynced(), each unsynced write of a file's content and each unsynced change
// of a name (made, renamed, linked, deleted) survives the cut or not, by a draw of its own, and
// the ones that survive apply in the order they were made. Content written past the end of what
// survives leaves zeros in between.
//
// Outside a watch every call goes straight through and nothing is counted or remembered.
class PowerCutSysCalls : public SysCalls {
public:
    // Takes what the directory holds now as on disk.
    void watch(const QString& dir);
    // restoreDurable() keeps a random part of the unsynced writes and names, drawn from the seed;
    // nothing: every one of them is lost.
    void keepSomeUnsynced(std::optional<unsigned> seed) { seed_ = seed; }
    bool keepsSome() const { return seed_.has_value(); }
    // The nth call from now (1: the next one) and every later one fail; 0: no cut.
    void cutAt(int n);
    // Whether the power went during the calls made so far.
    bool cutReached() const { return cut_; }
    // The calls made since cutAt().
    int callsMade() const { return calls_; }
    // The power goes now, if it has not yet.
    void powerGoes();
    // The power goes now, if it has not yet, the directory is put back as a restart finds it and
    // the watch ends.
    void restoreDurable();

    int open(const char* path, int flags, int mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int link(const char* from, const char* to) override;
    int exchange(const char* a, const char* b) override;
    int unlink(const char* path) override;

    // SQLite's side, for PowerCutVfs.
    // Whether the file lies in the watched directory.
    bool holds(const char* path) const;
    // One call: whether the power is still on for it.
    bool powered();
    // The file at path was made just now.
    void made(const char* path);
    // The file at path was synced: its content as it is now is on disk.
    void synced(const char* path);
    // The directory was synced: its names as they are now are on disk.
    void directorySynced();
    // The name is about to go.
    void removing(const char* path);
    // The name went.
    void removed(const char* path);
    // Bytes were written into the file at path, at the offset.
    void written(const char* path, qint64 at, const QByteArray& bytes);
    // The file at path was cut to the size.
    void truncated(const char* path, qint64 size);

private:
    // Files are told apart by the number they got when made, not by their inode: a file made
    // after another was deleted may get the inode of the one whose name a cut brings back.
    using FileId = int;
    FileId fileOf(ino_t inode);
    QHash<QString, FileId> names();
    // One write or truncation of a file's content not yet synced.
    struct ContentChange {
        qint64 at;
        QByteArray bytes;
        bool truncates;
    };
    // One change of a name not yet synced; a file that is made has no source.
    struct NameChange {
        enum class Kind { Made, Renamed, Linked, Exchanged, Removed } kind;
        QString from;
        QString to;
        FileId file;
    };
    void changedContent(FileId file, ContentChange change);
    void changedName(NameChange change);
    QString nameOf(const char* path) const;
    // What survives of the unsynced changes, when some of them do.
    QHash<QString, FileId> survivingNames(std::mt19937& draw) const;
    QByteArray survivingContent(FileId file, std::mt19937& draw) const;

    QString dir_;
    int cutAt_ = 0;
    int calls_ = 0;
    bool cut_ = false;
    QHash<ino_t, FileId> files_;
    FileId lastFile_ = 0;
    QHash<FileId, QByteArray> durableData_;
    QHash<QString, FileId> durableNames_;
    // The content of files whose last name went, for a name that comes back at the cut.
    QHash<FileId, QByteArray> lastSeen_;
    std::optional<unsigned> seed_;
    QHash<FileId, QList<ContentChange>> unsyncedContent_;
    QList<NameChange> unsyncedNames_;
};

} // namespace qb
