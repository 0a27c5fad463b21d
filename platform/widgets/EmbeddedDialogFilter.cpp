#include "platform/widgets/EmbeddedDialogFilter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

namespace qb {

EmbeddedDialogFilter::EmbeddedDialogFilter(QDialog& inner, QDialog& outer)
    : QObject(&inner), outer_(outer) {
    inner.setWindowFlags(Qt::Widget);
    // Changing the window flags hides the widget; as a child it is shown with its window.
    inner.setVisible(true);
    inner.installEventFilter(this);
}

bool EmbeddedDialogFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            QCoreApplication::sendEvent(&outer_, event);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
