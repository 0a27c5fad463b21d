#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace qb {

class Files;

// An append-only file of records that one run writes and the next start reads back: what the run
// had not saved elsewhere yet. append() only queues a record; sync() writes everything queued in
// one write and syncs it once, so that many records share one sync, and it is the caller who
// chooses when (off the path that makes the records). Each record carries a checksum, the
// generation of the file (changed by every emptying) and its number in that generation: a reader
// takes the records from the start up to the first one that is torn, damaged, of another
// generation or out of turn, so that what it gets is always a prefix of what was appended since
// the file was last emptied, whatever part of an unsynced write a power cut kept.
class RecordJournal {
public:
    RecordJournal(Files& files, QString path);
    ~RecordJournal();
    RecordJournal(const RecordJournal&) = delete;
    RecordJournal& operator=(const RecordJournal&) = delete;

    const QString& path() const { return path_; }
    // Where the journal is kept, once known; set before the first sync.
    void setPath(QString path) { path_ = std::move(path); }
    // The records of a journal's bytes, up to the first that is not whole.
    static QList<QByteArray> records(const QByteArray& bytes);
    // The checksum the records carry (CRC-32), for telling whether a file changed.
    static quint32 checksum(const QByteArray& bytes);

    // From now on the writes and syncs run on a thread of their own: sync() hands what is queued
    // over and returns at once, and a write that failed is told by the sync() after it; empty()
    // and remove() wait for the write under way. Only for system calls that may be made from
    // another thread.
    void writeInBackground();

    void append(const QByteArray& record);
    bool hasQueued() const { return !queued_.isEmpty(); }
    // Writes and syncs what is queued, the file made (and its directory synced) on first need.
    // False when the disk refused: what was queued is dropped, and the file may end in a torn
    // record, after which nothing appended is read back until the journal is emptied.
    bool sync();
    // From now the journal holds nothing: what is queued is dropped, the file is emptied and
    // synced, and a new generation begins.
    bool empty();
    // The file goes, with its name; what is queued is dropped.
    bool remove();

private:
    struct Writer;
    bool write(const QByteArray& bytes);
    // Waits until the writer, if any, has written everything handed to it.
    void waitForWriter();
    bool open();
    void close();

    Files& files_;
    QString path_;
    int fd_ = -1;
    quint32 generation_;
    quint32 next_ = 0;
    QByteArray queued_;
    std::unique_ptr<Writer> writer_;
};

} // namespace qb
