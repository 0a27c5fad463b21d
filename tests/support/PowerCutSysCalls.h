#pragma once

#include "platform/SysCalls.h"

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
// SQLite's own writes do not go through these calls; they are taken as durable when made (SQLite
// syncs each commit), and what the engine holds at the cut is kept, so that nothing it does after
// the power went counts.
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
    // The power goes now, if it has not yet, and the directory is put back as a restart finds it.
    void restoreDurable();

    int open(const char* path, int flags, int mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int link(const char* from, const char* to) override;
    int unlink(const char* path) override;

private:
    bool powered();
    void powerGoes();
    QHash<QString, ino_t> names() const;
    void remember(const char* path);

    QString dir_;
    int cutAt_ = 0;
    int calls_ = 0;
    bool cut_ = false;
    QHash<ino_t, QByteArray> durableData_;
    QHash<QString, ino_t> durableNames_;
    // The content of files whose last name went, for a name that comes back at the cut.
    QHash<ino_t, QByteArray> lastSeen_;
    // The engine's files as the power found them.
    QHash<ino_t, QByteArray> engineAtCut_;
};

} // namespace qb
