#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

namespace qb {

class DialogHost;

// The font dialog: family, size, bold, italic, underline and strikethrough, and the text colour,
// chosen among the sixteen classic colours or any other through the colour dialog.
//
// Qt's font chooser shows whole sizes and only the families installed. What the user leaves alone
// keeps the value it was given, so a size of 9.75 points, or a family the system only stands in
// for (Arial shown as its metric twin), comes back exactly as it went in.
class FontDialogWindow : public QDialog {
    Q_OBJECT
public:
    FontDialogWindow(DialogHost& host, QWidget* parent = nullptr);

    void setCurrentFont(const QFont& font);
    QFont currentFont() const;
    void setCurrentColor(const QColor& color);
    QColor currentColor() const;

private:
    void chooseCustomColor();

    DialogHost& host_;
    QFontDialog* fonts_;
    QComboBox* colors_;
    QFont given_;
    QFont shownForGiven_;
};

} // namespace qb
