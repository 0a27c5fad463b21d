#pragma once

#include "platform/storage/SysCalls.h"

#include <QByteArray>
#include <QHash>
#include <QString>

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
// Outside a watch every call goes straight through and nothing is counted or remembered.
class PowerCutSysCalls : public SysCalls {
public:
    // Takes what the directory holds now as on disk.
    void watch(const QString& dir);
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

private:
    // Files are told apart by the number they got when made, not by their inode: a file made
    // after another was deleted may get the inode of the one whose name a cut brings back.
    using FileId = int;
    FileId fileOf(ino_t inode);
    QHash<QString, FileId> names();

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
};

} // namespace qb
