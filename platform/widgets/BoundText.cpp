/*
 * Signals a text box's loss of focus, filtered by the event's reason.
 */
#include "platform/widgets/BoundText.h"

#include <QFocusEvent>

namespace qb {

BoundText::BoundText(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void BoundText::focusOutEvent(QFocusEvent* event) {
    // Qt's own handling comes first, so directly connected slots run after it.
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit lostFocus();
    }
}

} // namespace qb
