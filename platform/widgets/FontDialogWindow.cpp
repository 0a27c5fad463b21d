/*
 * Lets the user edit a font and a text colour, and gives the font back with only the user's
 * changes applied. setCurrentFont keeps the given font and a snapshot of what the chooser made of
 * it; currentFont compares the chooser with that snapshot. The colour lives in the combo's item
 * data, the classic colours first and at most one other after them.
 */
#include "platform/widgets/FontDialogWindow.h"

#include "platform/widgets/ColorDialogWindow.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EmbeddedChooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace qb {

namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The combo is filled in this order, and setCurrentColor relies on it: an index below the array's
// size is a classic colour.
constexpr std::array<NamedColor, 16> classicColors = {{
    {"Black", qRgb(0, 0, 0)},
    {"Maroon", qRgb(128, 0, 0)},
    {"Green", qRgb(0, 128, 0)},
    {"Olive", qRgb(128, 128, 0)},
    {"Navy", qRgb(0, 0, 128)},
    {"Purple", qRgb(128, 0, 128)},
    {"Teal", qRgb(0, 128, 128)},
    {"Gray", qRgb(128, 128, 128)},
    {"Silver", qRgb(192, 192, 192)},
    {"Red", qRgb(255, 0, 0)},
    {"Lime", qRgb(0, 255, 0)},
    {"Yellow", qRgb(255, 255, 0)},
    {"Blue", qRgb(0, 0, 255)},
    {"Fuchsia", qRgb(255, 0, 255)},
    {"Aqua", qRgb(0, 255, 255)},
    {"White", qRgb(255, 255, 255)},
}};

constexpr const char* customName = "Custom";

QIcon swatch(const QColor& color) {
    QPixmap picture(16, 12);
    picture.fill(color);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel larger than its size, so 15 by 11 keeps the
    // right and bottom edges inside the 16 by 12 picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}

} // namespace

FontDialogWindow::FontDialogWindow(DialogHost& host, QWidget* parent)
    : QDialog(parent), host_(host), fonts_(new QFontDialog(this)), colors_(new QComboBox(this)) {
    setObjectName("FontDialog");
    setWindowTitle("Font");

    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    embedChooser(*fonts_, "FontChooser", *this);

    colors_->setObjectName("ColorCombo");
    for (const NamedColor& c : classicColors) {
        colors_->addItem(swatch(QColor(c.rgb)), c.name, QColor(c.rgb));
    }
    auto* custom = new QPushButton("Custom...", this);
    custom->setObjectName("CustomColor");
    custom->setAutoDefault(false);
    connect(custom, &QPushButton::clicked, this, &FontDialogWindow::chooseCustomColor);

    QDialogButtonBox* buttons = chooserButtons(*this);

    auto* colorRow = new QHBoxLayout;
    auto* colorLabel = new QLabel("Text color :", this);
    colorLabel->setBuddy(colors_);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colors_, 1);
    colorRow->addWidget(custom);

    auto* column = new QVBoxLayout(this);
    column->addWidget(fonts_, 1);
    column->addLayout(colorRow);
    column->addWidget(buttons);

    setCurrentColor(Qt::black);
}

void FontDialogWindow::setCurrentFont(const QFont& font) {
    given_ = font;
    QFont shown = font;
    shown.setFamily(QFontInfo(font).family());
    fonts_->setCurrentFont(shown);
    // Read back from the chooser, not copied from shown, so its own adjustments don't count as
    // edits: if 9.75 points became 10, the snapshot also says 10 and currentFont keeps 9.75.
    shownForGiven_ = fonts_->currentFont();
}

QFont FontDialogWindow::currentFont() const {
    const QFont chosen = fonts_->currentFont();
    QFont result = given_;
    if (chosen.family() != shownForGiven_.family()) {
        result.setFamily(chosen.family());
    }
    if (chosen.pointSizeF() != shownForGiven_.pointSizeF()) {
        result.setPointSizeF(chosen.pointSizeF());
    }
    if (chosen.bold() != shownForGiven_.bold()) {
        result.setBold(chosen.bold());
    }
    if (chosen.italic() != shownForGiven_.italic()) {
        result.setItalic(chosen.italic());
    }
    if (chosen.underline() != shownForGiven_.underline()) {
        result.setUnderline(chosen.underline());
    }
    if (chosen.strikeOut() != shownForGiven_.strikeOut()) {
        result.setStrikeOut(chosen.strikeOut());
    }
    return result;
}

void FontDialogWindow::setCurrentColor(const QColor& color) {
    // QColor's comparison includes the colour model, so an HSV red would not match the table's RGB
    // red without this.
    const QColor opaque = color.toRgb();
    const int classic = colors_->findData(opaque);
    if (classic >= 0 && classic < int(classicColors.size())) {
        colors_->setCurrentIndex(classic);
        return;
    }
    // Any other colour is kept as one more entry after the sixteen.
    if (colors_->count() == int(classicColors.size())) {
        colors_->addItem(QString(), QColor());
    }
    // With the extra entry present the count is 17 and last is 16, so a second custom colour
    // overwrites the first.
    const int last = colors_->count() - 1;
    colors_->setItemText(last, customName);
    colors_->setItemIcon(last, swatch(opaque));
    colors_->setItemData(last, opaque);
    colors_->setCurrentIndex(last);
}

QColor FontDialogWindow::currentColor() const {
    return colors_->currentData().value<QColor>();
}

void FontDialogWindow::chooseCustomColor() {
    ColorDialogWindow picker(this);
    picker.setCurrentColor(currentColor());
    if (host_.exec(picker) == QDialog::Accepted) {
        // A picked colour equal to a classic one selects that entry instead of the custom one; a
        // cancelled picker changes nothing.
        setCurrentColor(picker.currentColor());
    }
}

} // namespace qb
