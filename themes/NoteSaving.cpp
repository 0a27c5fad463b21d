/*
 * Writes the note and the abstract back when the user leaves their fields, and the note also at
 * intervals while it is being typed in. Focus signals, the timer and the search result's leaving
 * signal lead to writeNote() or writeAbstract(). Both report a failure on the status line and
 * leave the text marked as modified.
 */
#include "themes/NoteSaving.h"

#include "platform/clock/Timer.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/StatusLine.h"
#include "themes/Availability.h"
#include "themes/CurrentTheme.h"
#include "themes/SearchResult.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <limits>

namespace qb {

NoteSaving::NoteSaving(ThemeView& view, ThemeStore& store, CurrentTheme& current,
                       const Availability& availability, Files& files, Clock& clock)
    : view_(view), store_(store), current_(current), availability_(availability), files_(files),
      minutsave_(std::make_unique<Timer>(clock, tickMs)) {
    minutsave_->setObjectName("Minutsave");
    connect(minutsave_.get(), &Timer::timeout, this, &NoteSaving::autosave);
    connect(&view.editor, &EditorControl::lostFocus, this, &NoteSaving::saveOnLeavingEditor);
    connect(&view.details, &BoundText::lostFocus, this, &NoteSaving::saveAbstractOnLeaving);
    connect(&store.result(), &SearchResult::leaving, this, &NoteSaving::saveAbstractOnLeavingRow);
}

// Defined here, where Timer is a complete type, as the owning pointer needs to delete it.
NoteSaving::~NoteSaving() = default;

bool NoteSaving::writeNote(const char* message) {
    if (!current_.note().save(files_, store_.notePath())) {
        // The modified flag stays set, so the next save tries again.
        view_.status.say(noteNotSaved);
        return false;
    }
    view_.status.say(message);
    return true;
}

void NoteSaving::saveOnLeavingEditor() {
    if (!current_.isShown() || !current_.note().isModified() || !store_.hasCurrent()) {
        return;
    }
    writeNote(noteSaved);
}

void NoteSaving::autosave() {
    // Going back to 0 after 32767 keeps the count from turning negative. Ticks count even when
    // nothing is saved, so the period does not start again with an edit.
    ticks_ = ticks_ == std::numeric_limits<qint16>::max() ? 0 : qint16(ticks_ + 1);
    if (availability_.noteFocused() && ticks_ % autosavePeriodMinutes == 0 &&
        current_.note().isModified() && store_.hasCurrent()) {
        writeNote(autosaved);
    }
}

bool NoteSaving::writeAbstract(qint64 row) {
    if (!store_.setAbstract(row, current_.abstract())) {
        // The draft stays modified, so the next save tries again.
        view_.status.say(abstractNotSaved);
        return false;
    }
    current_.abstractSaved();
    return true;
}

void NoteSaving::saveAbstractOnLeaving() {
    if (current_.count() <= 0 || !current_.isAbstractModified() || !store_.hasCurrent()) {
        return;
    }
    // The row is the one still current in the search result, and the change can succeed without
    // the disk confirming it.
    if (writeAbstract(store_.result().current())) {
        // The row holds the text now; saying it was not saved would have it typed again.
        view_.status.say(store_.lastChangeConfirmed() ? abstractSaved : abstractNotConfirmed);
    }
}

// The row comes from the signal, so the draft goes to the theme being left; success is not
// announced.
void NoteSaving::saveAbstractOnLeavingRow(qint64 row) {
    if (current_.isAbstractModified()) {
        writeAbstract(row);
    }
}

} // namespace qb
