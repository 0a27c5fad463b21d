/*
 * Runs the font, colour and print dialogs through the host and reports whether the user accepted.
 * The font and colour dialogs start from the stored members and write them back only on
 * acceptance, so a cancel keeps the earlier choice. Both share one stored colour, so a colour
 * picked in either is where the other starts.
 */
#include "platform/widgets/CommonDialog.h"

#include "platform/widgets/ColorDialogWindow.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/FontDialogWindow.h"

#include <QFont>
#include <QPrintDialog>

namespace qb {

CommonDialog::CommonDialog(DialogHost& host, QWidget* parent) : host_(host), parent_(parent) {}

bool CommonDialog::showFont() {
    QFont font(fontName_);
    // QFont ignores a size of zero or less and keeps its default.
    font.setPointSizeF(fontSize_);
    font.setBold(fontBold_);
    font.setItalic(fontItalic_);
    font.setUnderline(fontUnderline_);
    font.setStrikeOut(fontStrikethru_);

    FontDialogWindow window(host_, parent_);
    window.setCurrentFont(font);
    window.setCurrentColor(color_);
    if (host_.exec(window) != QDialog::Accepted) {
        return false;
    }
    const QFont chosen = window.currentFont();
    fontName_ = chosen.family();
    fontSize_ = chosen.pointSizeF();
    fontBold_ = chosen.bold();
    fontItalic_ = chosen.italic();
    fontUnderline_ = chosen.underline();
    fontStrikethru_ = chosen.strikeOut();
    color_ = window.currentColor();
    return true;
}

bool CommonDialog::showColor() {
    ColorDialogWindow window(parent_);
    window.setCurrentColor(color_);
    if (host_.exec(window) != QDialog::Accepted) {
        return false;
    }
    color_ = window.currentColor();
    return true;
}

bool CommonDialog::showPrinter(QPrinter& printer) {
    // The dialog works on the caller's printer, so nothing is copied into members here.
    QPrintDialog window(&printer, parent_);
    window.setObjectName("PrintDialog");
    return host_.exec(window) == QDialog::Accepted;
}

} // namespace qb
