#include "themes/ThemeEditing.h"

#include "core/ProgramState.h"
#include "core/Registry.h"
#include "core/ThemeFiles.h"
#include "platform/BoundText.h"
#include "platform/EditorControl.h"
#include "platform/Files.h"
#include "platform/LineFormat.h"
#include "platform/Recordset.h"
#include "platform/SimpleCombo.h"
#include "platform/StatusLine.h"
#include "platform/Timer.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeContext.h"
#include "themes/ThemeListChange.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace qb {

ThemeEditing::ThemeEditing(ThemeView& view, ThemeSelection& selection, ThemeStore& store,
                           ThemeContext& context, ProgramState& state, Files& files)
    : QObject(&view.window), view_(view), selection_(selection), store_(store), context_(context),
      state_(state), files_(files) {
    connect(&view.liste, &SimpleCombo::insertPressed, this, &ThemeEditing::add);
    connect(&view.modifier, &QPushButton::clicked, this, &ThemeEditing::modify);
    view.supprimer.installEventFilter(this);
}

void ThemeEditing::showCount() {
    view_.nombre.setText(lines::withSign(context_.count));
}

void ThemeEditing::refuse(const char* message) {
    view_.status.say(message);
    view_.liste.setFocus();
}

void ThemeEditing::add() {
    view_.holdTips();
    QString text = view_.liste.text();
    if (text.isEmpty()) {
        refuse(noTheme);
        return;
    }
    if (text.size() > maxWording) {
        text.truncate(maxWording);
        view_.liste.setText(text);
        view_.status.say(truncated);
    }
    if (selection_.indexOf(text) >= 0) {
        refuse(existsOnAdd);
        return;
    }
    if (context_.count >= maxThemes) {
        refuse(full);
        return;
    }
    const int at = view_.liste.addEntry(text);
    ++context_.count;
    std::optional<ThemeListChange> change =
        ThemeListChange::begin(files_, state_, context_.count, view_.liste.entries());
    const auto undoList = [&] {
        view_.liste.removeEntry(at);
        --context_.count;
        showCount();
    };
    if (!change) {
        undoList();
        refuse(notWritten);
        return;
    }
    showCount();
    view_.searchPanel.reset(false);
    store_.prepareQuery();
    Registry registry(state_, files_);
    Recordset& records = store_.records();
    const qint64 number = qint64(state_.counter) + 1;
    const QString notePath = state_.path(themefiles::noteFileName(number));
    if (!store_.selectAll() || !registry.allocateNoteNumber() || !files_.replace(notePath, {})) {
        change->undo();
        undoList();
        refuse(notWritten);
        return;
    }
    records.addNew();
    records.setField("Id", text);
    records.setField(themefiles::noteField, number);
    view_.editor.show();
    view_.editor.setEnabled(true);
    selection_.minutsave().setEnabled(true);
    if (!records.update()) {
        files_.remove(notePath);
        change->undo();
        undoList();
        refuse(notWritten);
        return;
    }
    context_.currentWording = text;
    store_.prepareQuery();
    store_.selectByWording(text);
    selection_.loadNote();
    context_.noteSearch = 0;
    view_.details.setEnabled(true);
    selection_.enableThemeCommands();
    selection_.updateVocalIndicator();
    context_.noTheme = 0;
    context_.themesOpen = 1;
    view_.status.say(saved);
    view_.searchPanel.setQueryEnabled(true);
    view_.searchPanel.hideArrows();
    context_.currentIndex = qint16(at);
    change->finish();
    view_.modifier.setEnabled(true);
    view_.supprimer.setEnabled(true);
    view_.liste.setFocus();
}

void ThemeEditing::modify() {
    view_.holdTips();
    context_.currentWording = view_.liste.text();
    if (context_.currentIndex == -1) {
        refuse(nothingToModify);
        return;
    }
    if (context_.currentWording.isEmpty()) {
        refuse(wordingEmpty);
        return;
    }
    if (context_.currentWording.size() > maxWording) {
        context_.currentWording.truncate(maxWording);
        view_.status.say(truncated);
    }
    if (selection_.indexOf(context_.currentWording) >= 0) {
        refuse(existsOnModify);
        return;
    }
    const int oldIndex = context_.currentIndex;
    const QString oldWording = view_.liste.entry(oldIndex);
    view_.liste.removeEntry(oldIndex);
    const int at = view_.liste.addEntry(context_.currentWording);
    std::optional<ThemeListChange> change =
        ThemeListChange::begin(files_, state_, context_.count, view_.liste.entries());
    Recordset& records = store_.records();
    bool written = false;
    if (change && store_.hasCurrent()) {
        records.edit();
        records.setField("Id", context_.currentWording);
        written = records.update();
    }
    if (!written) {
        if (change) {
            change->undo();
        }
        view_.liste.removeEntry(at);
        view_.liste.addEntry(oldWording);
        refuse(notWritten);
        return;
    }
    context_.currentIndex = qint16(at);
    view_.searchPanel.reset();
    view_.status.say(modified);
    change->finish();
    view_.liste.setFocus();
}

bool ThemeEditing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view_.supprimer && event->type() == QEvent::MouseButtonPress &&
        view_.supprimer.isEnabled()) {
        deletePressed(static_cast<QMouseEvent*>(event)->button());
    }
    return QObject::eventFilter(watched, event);
}

void ThemeEditing::deletePressed(Qt::MouseButton button) {
    view_.holdTips();
    if (button == Qt::RightButton) {
        remove();
    } else if (button == Qt::LeftButton) {
        view_.status.say(rightButton);
    } else {
        view_.liste.setFocus();
    }
}

void ThemeEditing::remove() {
    context_.currentWording = view_.liste.text();
    if (context_.currentWording.isEmpty()) {
        refuse(noTheme);
        return;
    }
    const int at = selection_.indexOf(context_.currentWording);
    if (at < 0) {
        refuse(doesNotExist);
        return;
    }
    const QString entry = view_.liste.entry(at);
    view_.liste.removeEntry(at);
    --context_.count;
    std::optional<ThemeListChange> change =
        ThemeListChange::begin(files_, state_, context_.count, view_.liste.entries());
    store_.prepareQuery();
    if (!change || !store_.selectByWording(entry) || !store_.hasCurrent()) {
        if (change) {
            change->undo();
        }
        view_.liste.addEntry(entry);
        ++context_.count;
        refuse(notWritten);
        return;
    }
    showCount();
    view_.searchPanel.reset(false);
    view_.editor.setEnabled(true);
    selection_.minutsave().setEnabled(true);
    view_.details.setEnabled(true);
    selection_.enableThemeCommands();
    const QString notePath = store_.notePath();
    const QString vocalPath = store_.vocalPath();
    if (!store_.records().deleteCurrent()) {
        change->undo();
        view_.liste.addEntry(entry);
        ++context_.count;
        showCount();
        refuse(notWritten);
        return;
    }
    // The row goes first: a stop in between leaves spare files, never a theme without its note.
    files_.remove(notePath);
    files_.remove(vocalPath);
    view_.searchPanel.hideArrows();
    if (context_.count == 0) {
        context_.noTheme = 1;
        view_.supprimer.setEnabled(false);
        view_.modifier.setEnabled(false);
        view_.status.say(noneLeft);
        view_.details.clear();
        view_.liste.setText({});
        view_.searchPanel.setQueryEnabled(false);
        view_.editor.hide();
        view_.details.setEnabled(false);
        selection_.disableThemeCommands();
        change->finish();
        view_.liste.setFocus();
        return;
    }
    view_.liste.setText(view_.liste.entry(0));
    context_.currentWording = view_.liste.text();
    store_.prepareQuery();
    store_.selectByWording(context_.currentWording);
    selection_.loadNote();
    selection_.updateVocalIndicator();
    context_.noteSearch = 0;
    view_.status.say(deleted);
    context_.currentIndex = 0;
    change->finish();
    view_.liste.setFocus();
}

} // namespace qb
