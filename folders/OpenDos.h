#pragma once

#include "platform/widgets/FormDialog.h"

class QListWidget;
class QToolButton;

namespace qb {

class CaptionBar;
class Files;
class Panel3D;

// The folder chooser of the open and delete commands: every theme list file of the data
// directory, with the highlighted folder's theme count.
class OpenDos : public FormDialog {
    Q_OBJECT
public:
    static constexpr int widthTwips = 3720;
    static constexpr int heightTwips = 5800;
    static constexpr int leftTwips = 120; // from the main window's left
    static constexpr int topTwips = 600;  // from the main window's top
    static constexpr char openCaption[] = "Open an existing folder...";
    static constexpr char openButton[] = "Open";
    static constexpr char deleteCaption[] = "Delete a folder...";
    static constexpr char deleteButton[] = "Delete";
    static constexpr char highlight[] = "Highlight ...";
    static constexpr char noCount[] = "...";
    static constexpr char countSeparator[] = " : ";
    static constexpr char oneTheme[] = " theme.";
    static constexpr char severalThemes[] = " themes.";
    static constexpr char cancelCaption[] = "Cancel";

    enum class Purpose { Open, Delete };

    // Lists baseDir as it is now; placed relative to the main window, which is also its parent.
    OpenDos(Purpose purpose, Files& files, const QString& baseDir, QWidget* mainWindow);

    // The highlighted folder when the user chose it; empty when the user cancelled, in whatever
    // way the dialog was closed.
    QString chosenFolder() const { return chosenFolder_; }

    CaptionBar* vsInForm1;
    Panel3D* Panel3D1;
    QListWidget* Fichier1;
    Panel3D* Caract;
    QToolButton* Command3D1;
    QToolButton* Command3D2;

private:
    QString highlighted() const;
    void showCount();
    void choose();

    Files& files_;
    QString baseDir_;
    QString chosenFolder_;
};

} // namespace qb
