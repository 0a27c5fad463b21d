/*
 * Wraps Qt's colour chooser in a dialog with its own button row; the colour is set and read
 * straight on the chooser, so there is no second copy to keep in step.
 */
#include "platform/widgets/ColorDialogWindow.h"

#include "platform/widgets/EmbeddedChooser.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace qb {

ColorDialogWindow::ColorDialogWindow(QWidget* parent)
    : QDialog(parent), colors_(new QColorDialog(this)) {
    setObjectName("ColorDialog");
    setWindowTitle("Color");

    // Only Qt's own widget version can sit in this layout, and the outer dialog supplies the
    // buttons.
    colors_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    embedChooser(*colors_, "ColorChooser", *this);

    QDialogButtonBox* buttons = chooserButtons(*this);

    auto* column = new QVBoxLayout(this);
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
