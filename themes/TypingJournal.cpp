#include "themes/TypingJournal.h"

#include "core/ProgramState.h"
#include "platform/clock/Timer.h"
#include "platform/storage/Files.h"
#include "platform/text/NoteDocument.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeStore.h"

#include <QDataStream>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace qb {
namespace {

// The kinds of record, each its first byte.
enum Kind : quint8 {
    // The note's whole text: folder, note file, wording, what the note file held when the
    // journal took it (whether it existed, its size and checksum), whether the lines were grouped
    // into paragraphs, the text's bytes.
    WholeNote = 'W',
    // What a large note's file was when its first change came: folder, note file, wording, the
    // file's size, time of change and inode, whether the lines were grouped. Its changes follow.
    StampedNote = 'S',
    // One change of the note since: position, characters removed, text inserted.
    NoteEdit = 'E',
    // The note was written to its file or loaded: nothing of it is left to bring back.
    NoteSaved = 'C',
    // The abstract's draft: folder, note file, wording, text.
    Abstract = 'A',
    AbstractSaved = 'a',
};

template <typename... Fields> QByteArray record(Kind kind, const Fields&... fields) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint8(kind);
    ((out << fields), ...);
    return bytes;
}

struct NoteRecovery {
    QString folder;
    QString noteFile;
    QString wording;
    bool baseExisted = false;
    qint64 baseSize = 0;
    quint32 baseChecksum = 0;
    bool grouped = false;
    QByteArray bytes;
    // The changes go onto the note file as it was then, not onto a text of the journal's own.
    std::optional<Files::Stamp> stamp;
    struct Edit {
        qint64 position;
        qint64 removed;
        QString inserted;
    };
    QList<Edit> edits;
};

struct AbstractRecovery {
    QString folder;
    QString noteFile;
    QString wording;
    QString text;
};

// Keys typed one after another, or taken back from the end of what was just typed, make one
// change: a note typed for an hour replays in a few changes, not one a key.
bool mergeInto(NoteRecovery::Edit& last, const NoteRecovery::Edit& next) {
    const qint64 end = last.position + last.inserted.size();
    if (next.removed == 0 && next.position == end) {
        last.inserted += next.inserted;
        return true;
    }
    if (next.inserted.isEmpty() && next.position + next.removed == end &&
        next.removed <= last.inserted.size()) {
        last.inserted.chop(next.removed);
        return true;
    }
    return false;
}

// The note's text once the edits are replayed onto its whole text; an edit that does not fit the
// text ends the replay there.
QByteArray replayed(const NoteRecovery& note) {
    QList<NoteRecovery::Edit> edits;
    for (const NoteRecovery::Edit& edit : note.edits) {
        if (edits.isEmpty() || !mergeInto(edits.last(), edit)) {
            edits.append(edit);
        }
    }
    NoteDocument document;
    document.setFileBytes(note.bytes);
    for (NoteRecovery::Edit edit : std::as_const(edits)) {
        if (edit.position < 0 || edit.removed < 0 ||
            edit.position + edit.removed > document.size()) {
            break;
        }
        if (note.grouped) {
            // A grouped text's line separators were line ends; the replayed text may not be
            // grouped.
            edit.inserted.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
        }
        document.replace(edit.position, edit.position + edit.removed, edit.inserted);
    }
    return document.fileBytes();
}

} // namespace

TypingJournal::TypingJournal(CurrentTheme& current, ThemeStore& store, ProgramState& state,
                             Files& files, Clock& clock, QObject* parent)
    : QObject(parent), current_(current), store_(store), state_(state), files_(files),
      journal_(files, {}), timer_(new Timer(clock, syncDelayMs, this)) {
    timer_->setObjectName("TypingJournal");
    connect(timer_, &Timer::timeout, this, &TypingJournal::sync);
    QTextDocument& text = current.note().textDocument();
    connect(&text, &QTextDocument::contentsChange, this, &TypingJournal::noteChanged);
    connect(&text, &QTextDocument::modificationChanged, this,
            &TypingJournal::noteModificationChanged);
    connect(&current, &CurrentTheme::abstractChanged, this, &TypingJournal::abstractChanged);
    connect(&current, &CurrentTheme::abstractWritten, this, &TypingJournal::abstractWritten);
}

TypingJournal::~TypingJournal() = default;

QString TypingJournal::path() const {
    return state_.path(fileName);
}

void TypingJournal::schedule() {
    // Steady typing must not put the write off: the countdown runs from the first change.
    if (!timer_->isEnabled()) {
        timer_->setEnabled(true);
    }
}

void TypingJournal::noteChanged(int position, int removed, int added) {
    if (!current_.isShown()) {
        return;
    }
    QTextDocument& text = current_.note().textDocument();
    const qint64 after = text.characterCount() - 1;
    const qint64 before = after - added + removed;
    if (wholePending_ || added > largestEdit || position + added > after ||
        position + removed > before) {
        // A load, an import, a large paste: the text is taken whole when the journal is written.
        wholePending_ = true;
        edits_.clear();
    } else {
        QTextCursor cursor(&text);
        cursor.setPosition(position);
        cursor.setPosition(position + added, QTextCursor::KeepAnchor);
        edits_.append({position, removed, cursor.selectedText()});
    }
    notePending_ = true;
    schedule();
}

void TypingJournal::noteModificationChanged(bool modified) {
    if (modified) {
        notePending_ = true;
        schedule();
    } else {
        noteSavePoint();
    }
}

void TypingJournal::abstractChanged() {
    if (current_.isAbstractModified()) {
        abstractPending_ = true;
        schedule();
    } else {
        // Another theme's abstract is shown: the draft typed before it is gone.
        abstractSavePoint();
    }
}

void TypingJournal::abstractWritten() {
    abstractSavePoint();
}

void TypingJournal::noteSavePoint() {
    edits_.clear();
    notePending_ = false;
    wholePending_ = false;
    if (noteBegun_) {
        noteBegun_ = false;
        journal_.append(record(NoteSaved));
    }
    savePoint();
}

void TypingJournal::abstractSavePoint() {
    abstractPending_ = false;
    if (abstractLive_) {
        abstractLive_ = false;
        journal_.append(record(AbstractSaved));
    }
    savePoint();
}

void TypingJournal::savePoint() {
    if (!holds_) {
        return;
    }
    if (!notePending_ && !noteBegun_ && !abstractPending_ && !abstractLive_) {
        holds_ = false;
        journal_.empty();
        return;
    }
    // The save point reaches the disk with it, so that a start does not bring back what was saved.
    sync();
}

void TypingJournal::appendWholeNote() {
    const NoteDocument& note = current_.note();
    const QString notePath = store_.notePath();
    const std::optional<QByteArray> base = files_.read(notePath);
    journal_.append(record(WholeNote, state_.currentFolder, QFileInfo(notePath).fileName(),
                           current_.wording(), base.has_value(), qint64(base ? base->size() : 0),
                           base ? RecordJournal::checksum(*base) : quint32(0), note.linesGrouped(),
                           note.fileBytes()));
}

void TypingJournal::appendStampedNote() {
    const QString notePath = store_.notePath();
    const Files::Stamp stamp = files_.stamp(notePath).value_or(Files::Stamp{-1, 0, 0});
    journal_.append(record(StampedNote, state_.currentFolder, QFileInfo(notePath).fileName(),
                           current_.wording(), stamp.size, stamp.changedNs, stamp.inode,
                           current_.note().linesGrouped()));
}

void TypingJournal::sync() {
    timer_->setEnabled(false);
    if (state_.baseDir.isEmpty()) {
        // Before the start-up has found the base directory there is nowhere to keep it.
        return;
    }
    if (journal_.path().isEmpty()) {
        journal_.setPath(path());
    }
    if (broken_ && (notePending_ || abstractPending_)) {
        // A write failed part way: the journal starts again, with whole texts.
        broken_ = !journal_.empty();
        holds_ = false;
    }
    if (notePending_) {
        if (current_.isShown() && current_.note().isModified() && store_.hasCurrent()) {
            // Every change since the save point is in edits_, unless one was too large.
            const bool stamped =
                !noteBegun_ && !wholePending_ && current_.note().size() >= stampedFrom;
            if (stamped) {
                appendStampedNote();
            }
            if (!stamped && (!noteBegun_ || wholePending_)) {
                appendWholeNote();
            } else {
                for (const Edit& edit : std::as_const(edits_)) {
                    journal_.append(record(NoteEdit, edit.position, edit.removed, edit.inserted));
                }
            }
            noteBegun_ = true;
        }
        edits_.clear();
        notePending_ = false;
        wholePending_ = false;
    }
    if (abstractPending_ && store_.hasCurrent()) {
        journal_.append(record(Abstract, state_.currentFolder,
                               QFileInfo(store_.notePath()).fileName(), current_.wording(),
                               current_.abstract()));
        abstractLive_ = true;
        abstractPending_ = false;
    }
    if (!journal_.hasQueued()) {
        return;
    }
    holds_ = true;
    if (!journal_.sync()) {
        if (!broken_) {
            emit failed(QString(notKept).arg(journal_.path()));
        }
        broken_ = true;
        notePending_ = noteBegun_ || current_.note().isModified();
        // The changes written are gone with the file: the note starts again whole.
        wholePending_ = notePending_;
        noteBegun_ = false;
        abstractPending_ = abstractLive_ || current_.isAbstractModified();
        abstractLive_ = false;
    }
}

void TypingJournal::end() {
    sync();
    if (!noteBegun_ && !abstractLive_ && holds_) {
        holds_ = false;
        journal_.remove();
    }
}

QString TypingJournal::recover() {
    const QString journalPath = path();
    journal_.setPath(journalPath);
    if (!files_.exists(journalPath)) {
        return {};
    }
    std::optional<NoteRecovery> note;
    std::optional<AbstractRecovery> abstract;
    for (const QByteArray& bytes : RecordJournal::records(files_.read(journalPath).value_or(""))) {
        QDataStream in(bytes);
        quint8 kind = 0;
        in >> kind;
        switch (kind) {
        case WholeNote: {
            NoteRecovery whole;
            in >> whole.folder >> whole.noteFile >> whole.wording >> whole.baseExisted >>
                whole.baseSize >> whole.baseChecksum >> whole.grouped >> whole.bytes;
            note = in.status() == QDataStream::Ok ? std::optional(whole) : std::nullopt;
            break;
        }
        case StampedNote: {
            NoteRecovery stamped;
            Files::Stamp stamp;
            in >> stamped.folder >> stamped.noteFile >> stamped.wording >> stamp.size >>
                stamp.changedNs >> stamp.inode >> stamped.grouped;
            stamped.stamp = stamp;
            note = in.status() == QDataStream::Ok ? std::optional(stamped) : std::nullopt;
            break;
        }
        case NoteEdit: {
            NoteRecovery::Edit edit{};
            in >> edit.position >> edit.removed >> edit.inserted;
            if (note && in.status() == QDataStream::Ok) {
                note->edits.append(edit);
            }
            break;
        }
        case NoteSaved:
            note.reset();
            break;
        case Abstract: {
            AbstractRecovery draft;
            in >> draft.folder >> draft.noteFile >> draft.wording >> draft.text;
            abstract = in.status() == QDataStream::Ok ? std::optional(draft) : std::nullopt;
            break;
        }
        case AbstractSaved:
            abstract.reset();
            break;
        default:
            break;
        }
    }

    QString told;
    const auto besideFile = [this](const QString& noteFile, const QString& role,
                                   const QByteArray& bytes) -> std::optional<QString> {
        const QString stem = QFileInfo(noteFile).completeBaseName();
        for (int n = 1; n < 1000; ++n) {
            const QString name =
                stem + role + (n == 1 ? QString() : QString("-%1").arg(n)) + ".txt";
            if (!files_.exists(state_.path(name))) {
                return files_.replace(state_.path(name), bytes) ? std::optional(name)
                                                                : std::nullopt;
            }
        }
        return std::nullopt;
    };
    const auto keptBesideAs = [&](const QString& wording, const std::optional<QString>& name) {
        if (name) {
            told = QString(keptBeside).arg(wording, *name);
        }
    };

    if (note && note->stamp) {
        const QString notePath = state_.path(note->noteFile);
        std::optional<QByteArray> bytes;
        if (files_.stamp(notePath) == note->stamp) {
            bytes = files_.read(notePath);
        }
        if (bytes) {
            note->bytes = *bytes;
            note->baseExisted = true;
            note->baseSize = bytes->size();
            note->baseChecksum = RecordJournal::checksum(*bytes);
        } else {
            told = QString(notRecovered).arg(note->wording);
            note.reset();
        }
    }
    if (note) {
        const QByteArray text = replayed(*note);
        const QString notePath = state_.path(note->noteFile);
        const std::optional<QByteArray> now = files_.read(notePath);
        const bool unchanged = now ? note->baseExisted && now->size() == note->baseSize &&
                                         RecordJournal::checksum(*now) == note->baseChecksum
                                   : !note->baseExisted;
        if (now && *now == text) {
            // Saved before the end: nothing to bring back.
        } else if (unchanged && files_.replace(notePath, text)) {
            told = QString(recovered).arg(note->wording);
        } else {
            keptBesideAs(note->wording, besideFile(note->noteFile, "-recovered", text));
        }
    }
    if (abstract) {
        bool written = false;
        if (abstract->folder == state_.currentFolder && store_.selectByWording(abstract->wording) &&
            store_.hasCurrent()) {
            const std::optional<ThemeRecord> row = store_.currentRecord();
            written = row && (row->abstract.toString() == abstract->text ||
                              store_.setAbstract(row->rowId, abstract->text));
            if (written && row->abstract.toString() != abstract->text && told.isEmpty()) {
                told = QString(recovered).arg(abstract->wording);
            }
            store_.result().clear();
        }
        if (!written) {
            keptBesideAs(abstract->wording, besideFile(abstract->noteFile, "-abstract-recovered",
                                                       abstract->text.toUtf8()));
        }
    }
    files_.remove(journalPath);
    return told;
}

} // namespace qb
