/*
 * Watches one control's events and answers the context-menu key or Shift+F10 with a right-button
 * press and release sent to that control. The control's own mouse handling then does the work, as
 * it would for a real click.
 */
#include "platform/widgets/RightButtonKey.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace qb {

// Being a child of the control, the filter is destroyed with it and its reference does not outlive
// the control.
RightButtonKey::RightButtonKey(QWidget& control) : QObject(&control), control_(control) {
    control_.installEventFilter(this);
}

bool RightButtonKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &control_ || !control_.isEnabled()) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (menuKey || shiftF10) {
            pressRightButton();
            // Returning true keeps the key from the control, which sees only the mouse events.
            return true;
        }
    }
    // Some window systems turn the context-menu key into a menu request of their own.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        pressRightButton();
        return true;
    }
    return false;
}

// The events carry the control's centre as their position. The release lists no buttons as held,
// since Qt reports the state after the event.
void RightButtonKey::pressRightButton() {
    const QPointF centre = QRectF(control_.rect()).center();
    const QPointF onScreen = control_.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, onScreen, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&control_, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, onScreen, Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&control_, &release);
}

} // namespace qb
