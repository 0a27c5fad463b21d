#pragma once

#include "platform/widgets/FormDialog.h"

class QListWidget;
class QToolButton;

namespace qb {

class CaptionBar;
class Frame3D;
class Panel3D;

// Shows every file a folder is made of, its notes included, and asks the user to confirm their
// deletion; the dialog is accepted when the user confirms, and FolderDelete does the deleting.
class Suppression : public FormDialog {
    Q_OBJECT
public:
    static constexpr int widthTwips = 3720;
    static constexpr int heightTwips = 5800;
    static constexpr int leftTwips = 120; // from the main window's left
    static constexpr int topTwips = 600;  // from the main window's top
    static constexpr char frameCaption[] = "Suppression of :";
    static constexpr char noName[] = "Name";
    static constexpr char listCaption[] = "Deleted files ...";
    static constexpr char deleteCaption[] = "Delete the files";
    static constexpr char keepCaption[] = "Eventually, no!";

    // The folder's files are listed each time the dialog is shown; placed relative to the main
    // window, which is also its parent.
    Suppression(const QString& baseDir, const QString& folder, QWidget* mainWindow);

    CaptionBar* Suppr;
    Frame3D* Frame;
    Panel3D* Dossier;
    Panel3D* Panel3D1;
    QListWidget* Liste;
    QToolButton* Command3D1;
    QToolButton* Command3D2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void confirm();

    QString baseDir_;
    QString folder_;
};

} // namespace qb
