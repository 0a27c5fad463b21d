/*
 * Runs dialogs and message boxes in a nested event loop, so that a call returns only once the
 * window has closed.
 */
#include "platform/widgets/DialogHost.h"

#include <QDialog>
#include <QMessageBox>

namespace qb {

int ModalDialogHost::exec(QDialog& dialog) {
    return dialog.exec();
}

void ModalDialogHost::message(QWidget* parent, const QString& text, MessageIcon icon,
                              const QString& title) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    // A new box has no icon, so None needs no call.
    case MessageIcon::None:
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace qb
