#pragma once

#include "platform/storage/RecordJournal.h"

#include <QList>
#include <QObject>
#include <QString>

namespace qb {

class Clock;
class CurrentTheme;
class Files;
class ThemeStore;
class Timer;
struct ProgramState;

// What is typed into the current theme's note and abstract and not saved yet, kept on disk in the
// journal of the run (quillbox.jnl in the base directory), so that a kill or a power cut loses
// none of it. It watches the note document and the abstract's draft: each change of the note
// becomes a small record (where, how many characters went, what came in), a change too large for
// one, or the first after a save point, the whole text (for a large note, what tells its file's
// state instead); the abstract is kept as its whole text.
// Nothing is written on the path of a key: the records wait for the timer, which writes and syncs
// all of them at once, at most syncDelayMs after the first. A save point (the note written to its
// file or loaded afresh, the abstract written to the table) ends what the journal holds for it,
// and the journal is emptied once nothing is left unsaved.
//
// The next start replays what the journal holds past the last save point onto the note file and
// the abstract, before the window shows (recover()).
class TypingJournal : public QObject {
    Q_OBJECT
public:
    static constexpr char fileName[] = "quillbox.jnl";
    static constexpr int syncDelayMs = 100;
    // Beyond this many characters a change is kept as the whole text.
    static constexpr qsizetype largestEdit = 64 * 1024;
    // A note of this many characters or more does not begin its part of the journal with its
    // whole text, which would take a moment with every first key after a save, but with what
    // tells its file's state (Files::stamp): the changes are replayed onto the file, when it is
    // still as it was.
    static constexpr qsizetype stampedFrom = 1024 * 1024;
    static constexpr char recovered[] = "The typing of \"%1\" was recovered.";
    static constexpr char keptBeside[] =
        "The typing of \"%1\" was recovered into %2: its note had changed since.";
    static constexpr char notRecovered[] =
        "The typing of \"%1\" could not be recovered: its note had changed since.";
    static constexpr char notKept[] =
        "Disk error: the typing could not be kept in %1; it stays in the window.";

    TypingJournal(CurrentTheme& current, ThemeStore& store, ProgramState& state, Files& files,
                  Clock& clock, QObject* parent = nullptr);
    ~TypingJournal() override;

    // Brings back what the last run's journal holds past its last save point: the note file
    // rewritten and the abstract written to its row, or, for a note file that changed since the
    // journal began, or a folder that is not open, the text written beside in a file of its own.
    // What the status line is to say; empty when nothing was brought back.
    QString recover();
    // Writes and syncs what waits: the timer's work.
    void sync();
    // A clean end: the journal goes, unless something typed could not be saved.
    void end();
    // The journal is written and synced on a thread of its own, which the system calls must allow:
    // no key waits for the disk, not even between two keys (see RecordJournal).
    void writeInBackground() { journal_.writeInBackground(); }
    // Whether everything typed since the last save point is on disk, or on its way there.
    bool upToDate() const { return !broken_ && !notePending_ && !abstractPending_; }

signals:
    // The journal could not be written: what is typed since the last save point would not come
    // back after a crash until a save or the next write that succeeds. Told once until one does.
    void failed(const QString& message);

private:
    void noteChanged(int position, int removed, int added);
    void noteModificationChanged(bool modified);
    void abstractChanged();
    void abstractWritten();
    void noteSavePoint();
    void abstractSavePoint();
    // A save point: what the journal holds for the other text, or nothing.
    void savePoint();
    void schedule();
    void appendWholeNote();
    void appendStampedNote();
    QString path() const;

    struct Edit {
        qint64 position;
        qint64 removed;
        QString inserted;
    };

    CurrentTheme& current_;
    ThemeStore& store_;
    ProgramState& state_;
    Files& files_;
    RecordJournal journal_;
    Timer* timer_;
    // Something was appended since the journal was last emptied.
    bool holds_ = false;
    // A write failed: the file may end in a torn record, after which nothing would be read back.
    bool broken_ = false;
    // The note's whole text is in the journal, and the edits since it follow.
    bool noteBegun_ = false;
    bool notePending_ = false;
    bool wholePending_ = false;
    QList<Edit> edits_;
    // The abstract's draft is in the journal, or waits for it.
    bool abstractLive_ = false;
    bool abstractPending_ = false;
};

} // namespace qb
