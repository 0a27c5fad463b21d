#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qb {

class SysCalls;

// A new file written piece by piece, as a printed document is, that takes its name only once it
// is whole and synced. Until finish() succeeds nothing stands under the name; a failed write, a
// failed finish or a file dropped unfinished leaves nothing behind, under any name.
class NewFile : public QIODevice {
public:
    NewFile(SysCalls& sys, QString path);
    ~NewFile() override;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    QString path() const { return path_; }
    // Writes what is left, syncs it and gives it its name, never over a file that has it; false
    // when any write since the start failed.
    bool finish();
    // The hidden second name of a finished file that could not be removed, or empty: the file is
    // whole under its name, and this name of it stands beside it.
    QString leftover() const { return leftover_; }
    // Drops what was written.
    void discard();
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool flush();

    SysCalls& sys_;
    QString path_;
    QString temp_;
    QString leftover_;
    int fd_ = -1;
    bool failed_ = false;
    QByteArray pending_;
};

// Reading and durable writing of the program's data files. Every write is atomic: a temporary file
// in the same directory is written, flushed and synced, renamed over the target, and the directory
// is synced. A failure at any step leaves the previous file as it was and returns false. The
// temporary names are hidden (".name.tmp-1f3a", ".name.prev-9c02") and never left behind by a
// failure; only a crash can leave one, and no program file has such a name.
class Files {
public:
    explicit Files(SysCalls& sys);

    // The whole content, or nothing when the file is missing or cannot be read.
    std::optional<QByteArray> read(const QString& path) const;
    // Atomically replaces (or creates) the file with the bytes. Until the directory is synced the
    // old content keeps a second name, the temporary's it swapped with or, where names cannot be
    // swapped, a hard-linked one, so that a failed sync can put it back; on a file system with
    // neither a failed directory sync is reported but cannot be undone.
    bool replace(const QString& path, const QByteArray& bytes);
    // A new file at path, written through the device; see NewFile.
    std::unique_ptr<NewFile> create(const QString& path);
    // Copies a file durably; the target is replaced atomically.
    bool copy(const QString& from, const QString& to);
    // What a rename did. A name that changed stays changed for the rest of the run even when the
    // directory could not be synced; only a power cut could then bring the old name back.
    enum class Renamed { Not, Durably, NotDurably };
    // Renames a file and syncs its directory (both directories when they differ).
    Renamed rename(const QString& from, const QString& to);
    // Deletes a file and syncs its directory; a file already gone counts as deleted.
    bool remove(const QString& path);
    bool exists(const QString& path) const;
    // What tells one state of a file from another without reading it: its size, the time of its
    // last change to the nanosecond and its inode.
    struct Stamp {
        qint64 size = 0;
        qint64 changedNs = 0;
        quint64 inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    // Nothing when the file is missing.
    std::optional<Stamp> stamp(const QString& path) const;
    // The actual name of the file in dir whose name equals name ignoring letter case, if any.
    std::optional<QString> findIgnoringCase(const QString& dir, const QString& name) const;
    // The names (not paths) of the files of dir whose name ends with suffix, ignoring case, sorted.
    QStringList listBySuffix(const QString& dir, const QString& suffix) const;
    // The names of every file of dir, in no order: one pass over the directory for all who need
    // to look at it.
    QStringList names(const QString& dir) const;
    // The names of the files of dir that begin with a dot or end with one of the suffixes (letter
    // case kept), in no order: a folder's hidden files and markers, picked out of a directory of
    // thousands of notes without decoding every other name.
    QStringList hiddenOrEndingWith(const QString& dir, const QList<QByteArray>& suffixes) const;
    // Of the names of a directory's files, those that only an interrupted write of this class can
    // have left: its temporary and kept-content names, beside any target; sorted.
    static QStringList leftoverTemporaries(const QStringList& names);

    // The calls every file of the program goes through, for a file kept open and written in
    // pieces (RecordJournal).
    SysCalls& sysCalls() const { return sys_; }
    // Syncs the directory holding path: its names as they are now reach the disk.
    bool syncDirectoryOf(const QString& path);

private:
    // The end of a replace where two names cannot be swapped: the temporary, written and synced,
    // is renamed over the file while the old content keeps a hard-linked second name.
    bool replaceKeepingLink(const QString& temp, const QString& path);

    SysCalls& sys_;
};

} // namespace qb
