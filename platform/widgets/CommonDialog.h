#pragma once

#include <QColor>
#include <QString>

class QPrinter;
class QWidget;

namespace qb {

class DialogHost;

// The common dialog control: the font dialog, the colour dialog and the printer dialog, shown
// modally through the host, with the values they start from and bring back held as properties.
//
// Cancelling either dialog leaves every property as it was given, so a caller may apply the
// properties after the dialog whatever the user did.
//
// The flags are the caller's statement of the dialog it asks for; the program asks for 0x8103 for
// fonts (screen and printer fonts, the effects with the colour, only fonts usable on both) and 1
// for colours (start from the given colour). That is how the dialogs always behave here: every
// font Qt lists serves the screen and the printer alike.
class CommonDialog {
public:
    CommonDialog(DialogHost& host, QWidget* parent);

    QString fontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    // Points; fractions such as 9.75 are kept.
    double fontSize() const { return fontSize_; }
    void setFontSize(double points) { fontSize_ = points; }
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool on) { fontBold_ = on; }
    bool fontItalic() const { return fontItalic_; }
    void setFontItalic(bool on) { fontItalic_ = on; }
    bool fontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool on) { fontUnderline_ = on; }
    bool fontStrikethru() const { return fontStrikethru_; }
    void setFontStrikethru(bool on) { fontStrikethru_ = on; }
    // The text colour of the font dialog, and the colour of the colour dialog.
    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    int flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }

    // Shows the font dialog with the font properties and the colour; false when cancelled.
    bool showFont();
    // Shows the colour dialog starting from the colour; false when cancelled.
    bool showColor();
    // Shows the system's printer dialog on the printer: the choice of printer and its settings
    // are made on it directly. False when cancelled.
    bool showPrinter(QPrinter& printer);

private:
    DialogHost& host_;
    QWidget* parent_;
    QString fontName_ = "Arial";
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    bool fontUnderline_ = false;
    bool fontStrikethru_ = false;
    QColor color_ = Qt::black;
    int flags_ = 0;
};

} // namespace qb
