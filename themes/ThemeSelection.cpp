#include "themes/ThemeSelection.h"

#include "core/ProgramState.h"
#include "core/Texts.h"
#include "platform/clock/Timer.h"
#include "platform/storage/Files.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "themes/Availability.h"
#include "themes/CurrentTheme.h"
#include "themes/CurrentThemeView.h"
#include "themes/SearchPanel.h"
#include "themes/SearchResult.h"
#include "themes/ThemeList.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace qb {

ThemeSelection::ThemeSelection(ThemeView& view, ThemeStore& store, CurrentTheme& current,
                               Availability& availability, ProgramState& state, Files& files,
                               Clock& clock)
    : QObject(&view.window), view_(view), store_(store), current_(current),
      availability_(availability), state_(state), files_(files),
      minutsave_(new Timer(clock, tickMs, this)) {
    minutsave_->setObjectName("Minutsave");
    view.editor.setNote(current.note());
    new CurrentThemeView(current, availability, view, *minutsave_);
    connect(minutsave_, &Timer::timeout, this, &ThemeSelection::autosave);
    // What is typed in the list, or shown there, is the wording the commands are given.
    connect(view.liste.editField(), &QLineEdit::textChanged, &current, &CurrentTheme::setTyped);
    connect(&view.liste, &SimpleCombo::enterPressed, this, &ThemeSelection::loadTypedWording);
    connect(&view.liste, &SimpleCombo::chosen, this, &ThemeSelection::loadChosenEntry);
    connect(&view.searchPanel.arriere(), &QPushButton::clicked, this,
            &ThemeSelection::movePrevious);
    connect(&view.searchPanel.avant(), &QPushButton::clicked, this, &ThemeSelection::moveNext);
    connect(&view.editor, &EditorControl::lostFocus, this, &ThemeSelection::saveOnLeavingEditor);
    connect(&view.details, &BoundText::lostFocus, this, &ThemeSelection::saveAbstractOnLeaving);
    connect(&store.result(), &SearchResult::leaving, this,
            &ThemeSelection::saveAbstractOnLeavingRow);
}

void ThemeSelection::loadNote() {
    const QString path = store_.notePath();
    if (!current_.note().load(files_, path) && current_.note().tooLarge()) {
        view_.status.say(QString(noteTooLarge).arg(path));
    }
}

void ThemeSelection::updateVocalIndicator() {
    const bool available = files_.exists(store_.vocalPath());
    view_.vocal.setText(available ? vocalAvailable : noVocal);
    view_.openVocal.setIcon(vocalIcon(available));
}

const QIcon& ThemeSelection::vocalIcon(bool available) {
    QIcon& icon = available ? withVocal_ : withoutVocal_;
    if (icon.isNull()) {
        icon = QIcon(state_.programDir + (available ? "/mail09.ico" : "/mail06.ico"));
    }
    return icon;
}

int ThemeSelection::indexOf(const QString& wording) const {
    // Wordings are told apart as the database tells them apart: ignoring letter case.
    const int at = view_.list.find(wording);
    return at < current_.count() ? at : -1;
}

void ThemeSelection::showCurrentRecord() {
    loadNote();
    updateVocalIndicator();
    const ThemeRecord record = store_.currentRecord().value_or(ThemeRecord{});
    current_.showAbstract(record.abstract.toString());
    current_.show(record.wording, indexOf(record.wording));
}

// The previous note stays on screen, disabled, until a theme is loaded. A query that failed, and
// did not merely find no row, means the folder's database cannot be read.
void ThemeSelection::refuseMissingTheme(bool queried) {
    current_.refuse();
    view_.status.say(queried ? QString(notFound)
                             : QString(texts::missingFile).arg(store_.databasePath()));
}

void ThemeSelection::load(const QString& wording) {
    view_.searchPanel.reset();
    const bool queried = store_.selectByWording(wording);
    if (!queried || !store_.hasCurrent()) {
        // A list and a table out of step: the entry is handled as a typed wording that is not
        // there, rather than reading a record that does not exist.
        refuseMissingTheme(queried);
        return;
    }
    showCurrentRecord();
}

void ThemeSelection::loadTypedWording() {
    load(current_.typed());
}

void ThemeSelection::loadChosenEntry(int index) {
    load(view_.list.at(index));
}

void ThemeSelection::movePrevious() {
    if (store_.result().movePrevious()) {
        view_.searchPanel.showPosition(store_.result());
        showCurrentRecord();
    }
}

void ThemeSelection::moveNext() {
    if (store_.result().moveNext()) {
        view_.searchPanel.showPosition(store_.result());
        showCurrentRecord();
    }
}

bool ThemeSelection::writeNote(const char* message) {
    if (!current_.note().save(files_, store_.notePath())) {
        // The modified flag stays set, so the next save tries again.
        view_.status.say(noteNotSaved);
        return false;
    }
    view_.status.say(message);
    return true;
}

void ThemeSelection::saveOnLeavingEditor() {
    if (!current_.isShown() || !current_.note().isModified() || !store_.hasCurrent()) {
        return;
    }
    writeNote(noteSaved);
}

void ThemeSelection::autosave() {
    ticks_ = ticks_ == std::numeric_limits<qint16>::max() ? 0 : qint16(ticks_ + 1);
    if (availability_.noteFocused() && ticks_ % autosavePeriodMinutes == 0 &&
        current_.note().isModified() && store_.hasCurrent()) {
        writeNote(autosaved);
    }
}

bool ThemeSelection::writeAbstract(qint64 row) {
    if (!store_.setAbstract(row, current_.abstract())) {
        // The draft stays modified, so the next save tries again.
        view_.status.say(abstractNotSaved);
        return false;
    }
    current_.abstractSaved();
    return true;
}

void ThemeSelection::saveAbstractOnLeaving() {
    if (current_.count() <= 0 || !current_.isAbstractModified() || !store_.hasCurrent()) {
        return;
    }
    if (writeAbstract(store_.result().current())) {
        // The row holds the text now; saying it was not saved would have it typed again.
        view_.status.say(store_.lastChangeConfirmed() ? abstractSaved : abstractNotConfirmed);
    }
}

void ThemeSelection::saveAbstractOnLeavingRow(qint64 row) {
    if (current_.isAbstractModified()) {
        writeAbstract(row);
    }
}

} // namespace qb
