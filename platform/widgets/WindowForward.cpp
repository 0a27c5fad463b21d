/*
 * Clears the minimized state first and raises second, then repeats the raise for an active modal
 * widget, so that the modal one ends up on top.
 */
#include "platform/widgets/WindowForward.h"

#include "platform/storage/InstanceCall.h"

#include <QApplication>
#include <QWidget>

namespace qb {
namespace {

void raiseAndActivate(QWidget& window) {
    window.raise();
    window.activateWindow();
}

} // namespace

void bringForward(QWidget& window) {
    if (window.isMinimized()) {
        // Only the minimized bit goes; a window that was maximized before comes back maximized.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
    }
    if (window.isVisible()) {
        raiseAndActivate(window);
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        raiseAndActivate(*modal);
    }
}

void bringForwardWhenCalled(InstanceCall& calls, QWidget& window) {
    QObject::connect(&calls, &InstanceCall::called, &window, [&window] { bringForward(window); });
}

} // namespace qb
