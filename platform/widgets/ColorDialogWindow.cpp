/*
 * Embeds Qt's colour chooser in a dialog that has its own OK and Cancel buttons. Those buttons
 * decide the dialog's result, while the colour itself lives in the chooser, which both accessors
 * reach directly. The colour can therefore differ from the one set even after Cancel, so a caller
 * has to check the result first.
 */
#include "platform/widgets/ColorDialogWindow.h"

#include "platform/widgets/EmbeddedDialogFilter.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {

ColorDialogWindow::ColorDialogWindow(QWidget* parent)
    : QDialog(parent), colors_(new QColorDialog(this)) {
    setObjectName("ColorDialog");
    setWindowTitle("Color");

    colors_->setObjectName("ColorChooser");
    // A native chooser would open as a system window of its own and could not sit in this layout.
    colors_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    new EmbeddedDialogFilter(*colors_, *this);
    colors_->setSizeGripEnabled(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OkButton");
    // The chooser's own hidden OK button would otherwise be the one Enter looks for.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    // The stretch gives spare height to the chooser, not to the button row.
    column->addWidget(colors_, 1);
    column->addWidget(buttons);
}

void ColorDialogWindow::setCurrentColor(const QColor& color) {
    colors_->setCurrentColor(color);
}

QColor ColorDialogWindow::currentColor() const {
    return colors_->currentColor();
}

} // namespace qb
