#include "platform/widgets/WindowForward.h"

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

} // namespace qb
