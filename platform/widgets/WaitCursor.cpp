/*
 * Pushes the wait cursor when built and pops it when destroyed, so instances can nest.
 */
#include "platform/widgets/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace qb {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace qb
