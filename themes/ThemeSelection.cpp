#include "themes/ThemeSelection.h"

#include "core/ProgramState.h"
#include "core/Texts.h"
#include "platform/clock/Timer.h"
#include "platform/storage/Files.h"
#include "platform/storage/Recordset.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeContext.h"
#include "themes/ThemeList.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

#include <limits>

namespace qb {

ThemeSelection::ThemeSelection(ThemeView& view, ThemeStore& store, ThemeContext& context,
                               ProgramState& state, Files& files, Clock& clock)
    : QObject(&view.window), view_(view), store_(store), context_(context), state_(state),
      files_(files), minutsave_(new Timer(clock, tickMs, this)) {
    minutsave_->setObjectName("Minutsave");
    connect(minutsave_, &Timer::timeout, this, &ThemeSelection::autosave);
    connect(&view.liste, &SimpleCombo::enterPressed, this, &ThemeSelection::loadTypedWording);
    connect(&view.liste, &SimpleCombo::chosen, this, &ThemeSelection::loadChosenEntry);
    connect(&view.searchPanel.arriere(), &QPushButton::clicked, this,
            &ThemeSelection::movePrevious);
    connect(&view.searchPanel.avant(), &QPushButton::clicked, this, &ThemeSelection::moveNext);
    connect(&view.editor, &EditorControl::lostFocus, this, &ThemeSelection::saveOnLeavingEditor);
    connect(&view.details, &BoundText::lostFocus, this, &ThemeSelection::saveAbstractOnLeaving);
    connect(&view.details, &BoundText::lostOnLeavingRow, this,
            [this] { view_.status.say(abstractNotSaved); });
}

void ThemeSelection::loadNote() {
    view_.editor.action(8);
    const QString path = store_.notePath();
    if (!view_.editor.loadFile(files_, path) && view_.editor.tooLarge()) {
        view_.status.say(QString(noteTooLarge).arg(path));
    }
}

void ThemeSelection::updateVocalIndicator() {
    const bool available = files_.exists(store_.vocalPath());
    view_.vocal.setText(available ? vocalAvailable : noVocal);
    view_.openVocal.setIcon(QIcon(state_.programDir + (available ? "/mail09.ico" : "/mail06.ico")));
}

void ThemeSelection::pasteCheck() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data != nullptr && data->hasText() && view_.editor.isEnabled()) {
        view_.coller.setEnabled(true);
    }
}

void ThemeSelection::enableThemeCommands() {
    for (QWidget* command : view_.themeCommands) {
        if (command != &view_.coller) {
            command->setEnabled(true);
        }
    }
    pasteCheck();
}

void ThemeSelection::disableThemeCommands() {
    for (QWidget* command : view_.themeCommands) {
        command->setEnabled(false);
    }
}

int ThemeSelection::indexOf(const QString& wording) const {
    // Wordings are told apart as the database tells them apart: ignoring letter case.
    const int at = view_.list.find(wording);
    return at < context_.count ? at : -1;
}

void ThemeSelection::becomeCurrent(const QString& wording) {
    const int at = indexOf(wording);
    if (at >= 0) {
        context_.currentIndex = qint16(at);
        view_.liste.showEntry(at);
    }
}

// The previous note stays on screen, disabled, until a theme is loaded. A query that failed, and
// did not merely find no row, means the folder's database cannot be read.
void ThemeSelection::refuseMissingTheme(bool queried) {
    view_.details.setEnabled(false);
    minutsave_->setEnabled(false);
    view_.editor.setEnabled(false);
    disableThemeCommands();
    view_.status.say(queried ? QString(notFound)
                             : QString(texts::missingFile).arg(store_.baseTexte().databaseName()));
    context_.currentIndex = -1;
    context_.themesOpen = 1;
}

void ThemeSelection::loadTypedWording() {
    view_.searchPanel.reset();
    view_.editor.show();
    view_.editor.setEnabled(true);
    minutsave_->setEnabled(true);
    view_.details.setEnabled(true);
    const QString wording = view_.liste.text();
    store_.prepareQuery();
    const bool queried = store_.selectByWording(wording);
    if (!queried || !store_.hasCurrent()) {
        refuseMissingTheme(queried);
        return;
    }
    enableThemeCommands();
    loadNote();
    updateVocalIndicator();
    context_.noteSearch = 0;
    context_.noTheme = 0;
    context_.themesOpen = 1;
    becomeCurrent(wording);
}

void ThemeSelection::loadChosenEntry(int index) {
    const QString wording = view_.liste.text();
    view_.details.setEnabled(true);
    view_.editor.show();
    view_.editor.setEnabled(true);
    minutsave_->setEnabled(true);
    enableThemeCommands();
    view_.searchPanel.reset();
    store_.prepareQuery();
    const bool queried = store_.selectByWording(wording);
    if (!queried || !store_.hasCurrent()) {
        // The list and the table are out of step: the entry is handled as a typed wording that
        // is not there, rather than reading a record that does not exist.
        refuseMissingTheme(queried);
        return;
    }
    loadNote();
    updateVocalIndicator();
    context_.noTheme = 0;
    context_.noteSearch = 0;
    context_.themesOpen = 1;
    context_.currentIndex = qint16(index);
}

void ThemeSelection::becomeCurrentAfterMove() {
    view_.liste.setText(store_.records().field("Id").toString());
    loadNote();
    updateVocalIndicator();
    context_.noteSearch = 0;
    context_.currentWording = view_.liste.text();
    becomeCurrent(context_.currentWording);
}

void ThemeSelection::movePrevious() {
    Recordset& r = store_.records();
    r.movePrevious();
    if (r.bof()) {
        r.moveNext();
        return;
    }
    view_.searchPanel.previous();
    becomeCurrentAfterMove();
}

void ThemeSelection::moveNext() {
    Recordset& r = store_.records();
    r.moveNext();
    if (r.eof()) {
        r.movePrevious();
        return;
    }
    view_.searchPanel.next();
    becomeCurrentAfterMove();
}

bool ThemeSelection::writeNote(const char* message) {
    if (!view_.editor.saveFile(files_, store_.notePath())) {
        // The modified flag stays set, so the next save tries again.
        view_.status.say(noteNotSaved);
        return false;
    }
    view_.status.say(message);
    view_.editor.setModified(false);
    return true;
}

void ThemeSelection::saveOnLeavingEditor() {
    if (context_.noTheme == 1 || !view_.editor.isModified() || !store_.hasCurrent()) {
        return;
    }
    writeNote(noteSaved);
}

void ThemeSelection::autosave() {
    ticks_ = ticks_ == std::numeric_limits<qint16>::max() ? 0 : qint16(ticks_ + 1);
    if (view_.window.focusWidget() == &view_.editor && ticks_ % autosavePeriodMinutes == 0 &&
        view_.editor.isModified() && store_.hasCurrent()) {
        writeNote(autosaved);
    }
}

void ThemeSelection::saveAbstractOnLeaving() {
    if (context_.count <= 0) {
        return;
    }
    switch (view_.details.saveNow()) {
    case BoundText::Saved::Written:
        view_.status.say(abstractSaved);
        break;
    case BoundText::Saved::Unconfirmed:
        // The row holds the text now; saying it was not saved would have it typed again.
        view_.status.say(abstractNotConfirmed);
        break;
    case BoundText::Saved::Failed:
        // The text stays in the box, still changed, so the next save tries again.
        view_.status.say(abstractNotSaved);
        break;
    case BoundText::Saved::Nothing:
        break;
    }
}

} // namespace qb
