#pragma once

#include "platform/widgets/FormDialog.h"

class QLineEdit;
class QPushButton;

namespace qb {

class CaptionBar;
class Panel3D;

// The new-folder prompt: one line for the name, Create and Cancel.
class Newf : public FormDialog {
    Q_OBJECT
public:
    static constexpr int widthTwips = 8760;
    static constexpr int heightTwips = 1080;
    static constexpr int leftTwips = 360; // from the main window's left
    static constexpr int topTwips = 1680; // from the main window's top
    static constexpr char caption[] = "NEW FOLDER";
    static constexpr char prompt[] = "Name your folder (eight characters max.) :";
    static constexpr char createCaption[] = "Create";
    static constexpr char cancelCaption[] = "Cancel";

    // Placed relative to the main window, which is also its parent.
    explicit Newf(QWidget* mainWindow);

    // The name exactly as typed when the user created it; empty when the user cancelled, in
    // whatever way the dialog was closed.
    QString folderName() const { return folderName_; }

    CaptionBar* vsInForm1;
    Panel3D* Panel3D1;
    QLineEdit* Texte1;
    QPushButton* Command3D2;
    QPushButton* Command3D1;

private:
    void create();

    QString folderName_;
};

} // namespace qb
