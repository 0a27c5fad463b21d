#include "themes/ThemeSelection.h"

#include "core/ProgramState.h"
#include "core/Texts.h"
#include "platform/storage/Files.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "themes/CurrentTheme.h"
#include "themes/SearchPanel.h"
#include "themes/SearchResult.h"
#include "themes/ThemeList.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qb {

ThemeSelection::ThemeSelection(ThemeView& view, ThemeStore& store, CurrentTheme& current,
                               ProgramState& state, Files& files)
    : view_(view), store_(store), current_(current), state_(state), files_(files) {
    // What is typed in the list, or shown there, is the wording the commands are given.
    connect(view.liste.editField(), &QLineEdit::textChanged, &current, &CurrentTheme::setTyped);
    connect(&view.liste, &SimpleCombo::enterPressed, this, &ThemeSelection::loadTypedWording);
    connect(&view.liste, &SimpleCombo::chosen, this, &ThemeSelection::loadChosenEntry);
    connect(&view.searchPanel.arriere(), &QPushButton::clicked, this,
            &ThemeSelection::movePrevious);
    connect(&view.searchPanel.avant(), &QPushButton::clicked, this, &ThemeSelection::moveNext);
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

} // namespace qb
