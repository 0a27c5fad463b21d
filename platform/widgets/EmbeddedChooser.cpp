/*
 * Puts one dialog inside another as a plain part of it, and builds the button row that ends the
 * outer dialog.
 */
#include "platform/widgets/EmbeddedChooser.h"

#include "platform/widgets/EmbeddedDialogFilter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace qb {

void embedChooser(QDialog& chooser, const char* name, QDialog& outer) {
    chooser.setObjectName(name);
    // No pointer is kept here: the filter makes itself a child of chooser and is deleted with it.
    new EmbeddedDialogFilter(chooser, outer);
    chooser.setSizeGripEnabled(false);
}

QDialogButtonBox* chooserButtons(QDialog& outer) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &outer);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OkButton");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelButton");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &outer, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &outer, &QDialog::reject);
    return buttons;
}

} // namespace qb
