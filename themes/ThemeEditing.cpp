#include "themes/ThemeEditing.h"

#include "core/ProgramState.h"
#include "core/Registry.h"
#include "core/ThemeFiles.h"
#include "platform/clock/Timer.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"
#include "platform/storage/Recordset.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeContext.h"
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

namespace qb {

ThemeEditing::ThemeEditing(ThemeView& view, ThemeSelection& selection, ThemeStore& store,
                           ThemeContext& context, ProgramState& state, Files& files)
    : QObject(&view.window), view_(view), selection_(selection), store_(store), context_(context),
      state_(state), files_(files) {
    connect(&view.liste, &SimpleCombo::insertPressed, this, [this] { add(view_.liste.text()); });
    connect(&view.modifier, &QPushButton::clicked, this, [this] { modify(view_.liste.text()); });
    view.supprimer.installEventFilter(this);
}

void ThemeEditing::landed(ThemeListChange& change) {
    change.finish();
    context_.count = qint16(view_.list.count());
    view_.nombre.setText(lines::withSign(context_.count));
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
    if (wording.size() > maxWording) {
        wording.truncate(maxWording);
        view_.liste.setText(wording);
        view_.status.say(truncated);
    }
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
    view_.searchPanel.reset(false);
    store_.prepareQuery();
    Registry registry(state_, files_);
    const qint64 number = qint64(state_.counter) + 1;
    const QString notePath = state_.path(themefiles::noteFileName(number));
    // The new row needs a record set on the table, not every row of it: the new wording's own,
    // which is still empty.
    if (!store_.selectByWording(wording) || !registry.allocateNoteNumber() ||
        !files_.replace(notePath, {})) {
        refuse(notWritten);
        return;
    }
    change.madeFile(notePath);
    Recordset& records = store_.records();
    view_.editor.show();
    view_.editor.setEnabled(true);
    selection_.minutsave().setEnabled(true);
    if (!records.addNew() || !records.setField(themefiles::wordingField, wording) ||
        !records.setField(themefiles::noteField, number) || !records.update()) {
        refuse(notWritten);
        return;
    }
    // The record set now holds the new row alone, as selecting it by its wording would.
    store_.rowAdded(wording);
    context_.currentWording = wording;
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
    context_.currentIndex = qint16(change.position());
    view_.liste.showEntry(change.position());
    landed(change);
    view_.modifier.setEnabled(true);
    view_.supprimer.setEnabled(true);
    view_.liste.setFocus();
}

void ThemeEditing::modify(const QString& wording) {
    view_.holdTips();
    context_.currentWording = wording;
    if (context_.currentIndex < 0 || context_.currentIndex >= view_.list.count()) {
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
    if (view_.list.find(context_.currentWording) >= 0) {
        refuse(existsOnModify);
        return;
    }
    const QString old = view_.list.at(context_.currentIndex);
    ThemeListChange change(view_.list, files_, state_);
    Recordset& records = store_.records();
    if (!change.rename(context_.currentIndex, context_.currentWording) || !store_.hasCurrent() ||
        !records.edit() || !records.setField(themefiles::wordingField, context_.currentWording) ||
        !records.update()) {
        refuse(notWritten);
        return;
    }
    store_.rowRenamed(old, context_.currentWording);
    context_.currentIndex = qint16(change.position());
    view_.liste.showEntry(change.position());
    view_.searchPanel.reset();
    view_.status.say(modified);
    landed(change);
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
        remove(view_.liste.text());
    } else if (button == Qt::LeftButton) {
        view_.status.say(rightButton);
    } else {
        view_.liste.setFocus();
    }
}

void ThemeEditing::remove(const QString& wording) {
    context_.currentWording = wording;
    if (wording.isEmpty()) {
        refuse(noTheme);
        return;
    }
    const int at = view_.list.find(wording);
    if (at < 0) {
        refuse(doesNotExist);
        return;
    }
    const QString entry = view_.list.at(at);
    ThemeListChange change(view_.list, files_, state_);
    store_.prepareQuery();
    if (!change.remove(at) || !store_.selectByWording(entry) || !store_.hasCurrent()) {
        refuse(notWritten);
        return;
    }
    view_.searchPanel.reset(false);
    view_.editor.setEnabled(true);
    selection_.minutsave().setEnabled(true);
    view_.details.setEnabled(true);
    selection_.enableThemeCommands();
    const QString notePath = store_.notePath();
    const QString vocalPath = store_.vocalPath();
    const qint64 row = store_.records().rowId();
    if (!store_.records().deleteCurrent()) {
        refuse(notWritten);
        return;
    }
    store_.rowDeleted(entry, row);
    // The row goes first: a stop in between leaves spare files, never a theme without its note.
    files_.remove(notePath);
    files_.remove(vocalPath);
    view_.searchPanel.hideArrows();
    landed(change);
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
        view_.liste.setFocus();
        return;
    }
    view_.liste.setText(view_.list.at(0));
    context_.currentWording = view_.liste.text();
    store_.prepareQuery();
    store_.selectByWording(context_.currentWording);
    selection_.loadNote();
    selection_.updateVocalIndicator();
    context_.noteSearch = 0;
    view_.status.say(deleted);
    context_.currentIndex = 0;
    view_.liste.setFocus();
}

} // namespace qb
