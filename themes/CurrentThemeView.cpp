#include "themes/CurrentThemeView.h"

#include "platform/clock/Timer.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/Availability.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeView.h"

#include <QPushButton>
#include <QWindow>

namespace qb {

CurrentThemeView::CurrentThemeView(const CurrentTheme& current, Availability& availability,
                                   ThemeView& view, Timer& minutsave)
    : current_(current), availability_(availability), view_(view), minutsave_(minutsave) {
    connect(&current, &CurrentTheme::stateChanged, this, &CurrentThemeView::showState);
    connect(&current, &CurrentTheme::placeChanged, this, &CurrentThemeView::showPlace);
    connect(&current, &CurrentTheme::countChanged, this, &CurrentThemeView::showCount);
    connect(&availability, &Availability::pasteOfferChanged, &view.coller, &QWidget::setEnabled);
    view.window.installEventFilter(this);
    followFocus();
}

void CurrentThemeView::showState(CurrentTheme::State state) {
    // Refused, the editor keeps showing the note it showed, greyed; a note too large to be shown
    // leaves it greyed, not empty and waiting for typing.
    view_.editor.setVisible(state != CurrentTheme::State::None);
    view_.editor.setEnabled(availability_.mayEdit());
    const bool onTheme = availability_.onTheme();
    view_.details.setEnabled(onTheme);
    minutsave_.setEnabled(onTheme);
    for (QWidget* command : view_.themeCommands) {
        // Coller follows the paste offer.
        if (command != &view_.coller) {
            command->setEnabled(onTheme);
        }
    }
}

void CurrentThemeView::showPlace(int index) {
    // The box names the current theme as its record does; a wording typed with other capitals
    // stays as typed.
    if (current_.isShown() &&
        current_.typed().compare(current_.wording(), Qt::CaseInsensitive) != 0) {
        view_.liste.setText(current_.wording());
    }
    view_.liste.showEntry(index);
}

void CurrentThemeView::showCount(qint16) {
    const bool any = availability_.folderHasThemes();
    view_.modifier.setEnabled(any);
    view_.supprimer.setEnabled(any);
    view_.searchPanel.setQueryEnabled(any);
}

bool CurrentThemeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view_.window && event->type() == QEvent::Show) {
        followFocus();
    }
    return QObject::eventFilter(watched, event);
}

// The window's focused control changes whether the window is active or not, and its native
// window tells every change; it has one once the window is first shown.
void CurrentThemeView::followFocus() {
    QWindow* handle = view_.window.windowHandle();
    if (handle == nullptr || handle == followed_) {
        return;
    }
    followed_ = handle;
    connect(handle, &QWindow::focusObjectChanged, this,
            [this](QObject* focused) { availability_.setNoteFocused(focused == &view_.editor); });
    availability_.setNoteFocused(handle->focusObject() == &view_.editor);
}

} // namespace qb
