#pragma once

#include "platform/widgets/FormDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qb {

class CaptionBar;
class DialogHost;
class Frame3D;
class Panel3D;
class PrintControl;
struct CallingWindow;

// What the print dialog leaves for its caller.
struct PrintChoices {
    qint16 go = 0;       // 1: print; 0: cancelled
    qint16 copies = 0;   // the whole number written in NBC
    qint16 printAll = 0; // -1 when every theme is to be printed
};

// The print dialog IMPRIM: the number of copies, every theme or the current one, the printer it
// prints on, and the system's printer dialog. It stands over the window that called it.
class Imprim : public FormDialog {
    Q_OBJECT
public:
    static constexpr char title[] = "Print";
    static constexpr char copiesCaption[] = "Number of copies :";
    static constexpr char allCaption[] = "Print all themes";
    static constexpr char configCaption[] = "Change the configuration ...";
    static constexpr char frameCaption[] = "Characteristics of printing :";
    static constexpr char dpiSuffix[] = " DPI";
    static constexpr char orientationText[] = "Orientation : Vertical (fixed)";
    static constexpr char printCaption[] = "Print";
    static constexpr char cancelCaption[] = "Cancel";
    static constexpr int widthTwips = 3705;
    static constexpr int heightTwips = 3480;

    Imprim(const CallingWindow& caller, PrintControl& printer, DialogHost& host);

    // Cancelled until the print button is pressed.
    PrintChoices choices() const { return choices_; }

    // The number a text begins with, rounded to a whole number ("2.6" gives 3); 0 when it begins
    // with none.
    static qint64 copiesOf(const QString& text);

    CaptionBar* vsInForm1;
    Panel3D* Panel3D1;
    QLineEdit* NBC;
    QCheckBox* Tous;
    QPushButton* ChConfig;
    Frame3D* Frame3D1;
    QLabel* Imprimante;
    QLabel* DPI;
    QLabel* Orientation;
    QToolButton* Command3D1;
    QPushButton* AnnulerImp;

private:
    void print();

    PrintControl& printer_;
    DialogHost& host_;
    PrintChoices choices_;
};

} // namespace qb
