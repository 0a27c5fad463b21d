/*
 * Takes a typed wording through adding, renaming or deleting a theme: checks that refuse early,
 * then a ThemeListChange on the list, then the row in the store, and at the end the count and the
 * messages. landed() is reached only once the store has taken the row, so an earlier return leaves
 * the list change unfinished and goes through refuse(). Whether the disk confirmed the write is
 * noted straight after it and told last.
 */
#include "themes/ThemeEditing.h"

#include "core/ProgramState.h"
#include "core/Registry.h"
#include "core/ThemeFiles.h"
#include "platform/clock/Timer.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "themes/Availability.h"
#include "themes/CurrentTheme.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeList.h"
#include "themes/ThemeListChange.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <optional>

namespace qb {
namespace {

// The wording is the current theme's own spelled with other capitals, and no other theme has it:
// renaming is then a change of spelling, not a clash. The unchanged wording stays a clash.
bool respellsOwnWording(const ThemeList& list, int current, const QString& wording) {
    // find gives the first equal entry and equal entries stand together, so looking at the one
    // after it is enough to rule out a second theme with this wording.
    const int next = current + 1;
    return list.at(current) != wording && list.find(wording) == current &&
           (next >= list.count() || ThemeList::compare(list.at(next), wording) != 0);
}

} // namespace

ThemeEditing::ThemeEditing(ThemeView& view, ThemeSelection& selection, ThemeStore& store,
                           CurrentTheme& current, const Availability& availability,
                           ProgramState& state, Files& files)
    : view_(view), selection_(selection), store_(store), current_(current),
      availability_(availability), state_(state), files_(files) {
    connect(&view.liste, &SimpleCombo::insertPressed, this, [this] { add(current_.typed()); });
    connect(&view.ajouter, &QPushButton::clicked, this, [this] { add(current_.typed()); });
    connect(&view.modifier, &QPushButton::clicked, this, [this] { modify(current_.typed()); });
    // A push button's clicked signal comes from the left button alone, so the right button has to
    // be caught as a raw press.
    view.supprimer.installEventFilter(this);
}

// The count is taken from the list after the change is finished. The limit checked in add keeps it
// within the qint16 it is cast to.
void ThemeEditing::landed(ThemeListChange& change) {
    change.finish();
    current_.setCount(qint16(view_.list.count()));
    view_.nombre.setText(lines::withSign(current_.count()));
}

// Called after the success message, so that the warning is the last thing said.
void ThemeEditing::tellUnconfirmed(bool confirmed) {
    if (!confirmed) {
        view_.status.say(notConfirmed);
    }
}

void ThemeEditing::refuse(const char* message) {
    view_.status.say(message);
    view_.liste.setFocus();
}

void ThemeEditing::add(QString wording) {
    view_.holdTips();
    if (wording.isEmpty()) {
        refuse(noTheme);
        return;
    }
    // Cut before the look-up, so that the clash test sees the wording that will be stored: 40
    // typed characters are compared and saved as their first 32.
    if (wording.size() > maxWording) {
        wording.truncate(maxWording);
        view_.liste.setText(wording);
        view_.status.say(truncated);
    }
    // Equality ignores letter case, so "MUSIC" is refused when "Music" is in the list.
    if (view_.list.find(wording) >= 0) {
        refuse(existsOnAdd);
        return;
    }
    if (view_.list.count() >= maxThemes) {
        refuse(full);
        return;
    }
    ThemeListChange change(view_.list, files_, state_);
    if (!change.insert(wording)) {
        refuse(notWritten);
        return;
    }
    // Empties the query box but keeps the arrows for now; they are hidden further down, once the
    // new row is in the table.
    view_.searchPanel.reset(false);
    Registry registry(state_, files_);
    // Worked out before the registry allocates it; the same value names the note file and goes
    // into the row. With the counter at 41, both get 42.
    const qint64 number = qint64(state_.counter) + 1;
    const QString notePath = state_.path(themefiles::noteFileName(number));
    // A file the table cannot be read from takes no note number.
    if (!store_.openDatabase() || !registry.allocateNoteNumber() || !files_.replace(notePath, {})) {
        // Evaluated from left to right and stopped at the first failure, so the empty note file is
        // made only after the number has been allocated.
        refuse(notWritten);
        return;
    }
    change.madeFile(notePath);
    // The result now holds the new row alone, as selecting it by its wording would.
    if (!store_.add(wording, number)) {
        refuse(notWritten);
        return;
    }
    // Noted now because the answer concerns the store's last change, while the user is told only
    // at the end.
    const bool confirmed = store_.lastChangeConfirmed();
    selection_.loadNote();
    selection_.updateVocalIndicator();
    view_.status.say(saved);
    view_.searchPanel.hideArrows();
    landed(change);
    current_.showAbstract({});
    current_.show(wording, change.position());
    tellUnconfirmed(confirmed);
    view_.liste.setFocus();
}

void ThemeEditing::modify(QString wording) {
    view_.holdTips();
    // With no theme shown the position becomes -1 and the test below refuses, which also keeps
    // list.at() within its bounds.
    const int at = current_.isShown() ? current_.index() : -1;
    if (at < 0 || at >= view_.list.count()) {
        refuse(nothingToModify);
        return;
    }
    if (wording.isEmpty()) {
        refuse(wordingEmpty);
        return;
    }
    if (wording.size() > maxWording) {
        wording.truncate(maxWording);
        view_.status.say(truncated);
    }
    // With "Music" current, "MUSIC" passes as a respelling, while "Music" unchanged or another
    // theme's wording is refused.
    if (view_.list.find(wording) >= 0 && !respellsOwnWording(view_.list, at, wording)) {
        refuse(existsOnModify);
        return;
    }
    // A copy, since at() returns a reference into the list and the store still needs the former
    // wording after the list change has replaced it.
    const QString old = view_.list.at(at);
    ThemeListChange change(view_.list, files_, state_);
    // What was typed in Détails goes with the new wording, in the same write.
    const std::optional<QString> abstract =
        current_.isAbstractModified() ? std::optional(current_.abstract()) : std::nullopt;
    if (!change.rename(at, wording) || !store_.renameCurrent(old, wording, abstract)) {
        refuse(notWritten);
        return;
    }
    // Reached only after the write succeeded; when it fails, the abstract is not reported as
    // saved.
    if (abstract) {
        current_.abstractSaved();
    }
    const bool confirmed = store_.lastChangeConfirmed();
    current_.moveTo(wording, change.position());
    view_.searchPanel.reset();
    view_.status.say(modified);
    landed(change);
    tellUnconfirmed(confirmed);
    view_.liste.setFocus();
}

// Acts on the press, not the release, and only while the folder has themes. The base class returns
// false, so the button still receives the event and behaves as usual.
bool ThemeEditing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view_.supprimer && event->type() == QEvent::MouseButtonPress &&
        availability_.folderHasThemes()) {
        deletePressed(static_cast<QMouseEvent*>(event)->button());
    }
    return QObject::eventFilter(watched, event);
}

void ThemeEditing::deletePressed(Qt::MouseButton button) {
    view_.holdTips();
    if (button == Qt::RightButton) {
        remove(current_.typed());
    } else if (button == Qt::LeftButton) {
        view_.status.say(rightButton);
    } else {
        view_.liste.setFocus();
    }
}

void ThemeEditing::remove(const QString& wording) {
    if (wording.isEmpty()) {
        refuse(noTheme);
        return;
    }
    const int at = view_.list.find(wording);
    if (at < 0) {
        refuse(doesNotExist);
        return;
    }
    // The list's own spelling, which may differ in capitals from what was typed, and a copy
    // because the entry is about to leave the list.
    const QString entry = view_.list.at(at);
    ThemeListChange change(view_.list, files_, state_);
    // The row has to be current in the store before going on: the file paths below and
    // removeCurrent both work on the current row.
    if (!change.remove(at) || !store_.selectByWording(entry) || !store_.hasCurrent()) {
        refuse(notWritten);
        return;
    }
    view_.searchPanel.reset(false);
    // Both paths are asked for while the row still exists; after removeCurrent the store could no
    // longer give them for this theme.
    const QString notePath = store_.notePath();
    const QString vocalPath = store_.vocalPath();
    if (!store_.removeCurrent(entry)) {
        refuse(notWritten);
        return;
    }
    const bool confirmed = store_.lastChangeConfirmed();
    // The row goes first: a stop in between leaves spare files, never a theme without its note.
    files_.remove(notePath);
    files_.remove(vocalPath);
    view_.searchPanel.hideArrows();
    landed(change);
    // With the last theme gone there is no entry 0 to select, so the display is emptied and the
    // method ends here.
    if (current_.count() == 0) {
        current_.clear();
        view_.status.say(noneLeft);
        view_.liste.setText({});
        tellUnconfirmed(confirmed);
        view_.liste.setFocus();
        return;
    }
    // The list no longer holds the deleted theme, so entry 0 is the first of those left: deleting
    // "Art" from "Art", "Music" shows "Music".
    store_.selectByWording(view_.list.at(0));
    selection_.showCurrentRecord();
    view_.status.say(deleted);
    tellUnconfirmed(confirmed);
    view_.liste.setFocus();
}

} // namespace qb
