#pragma once

#include "core/Services.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace qb {

class EditorControl;
struct ProgramState;

// The three folder commands of the main window's caption bar, and the naming of the first folder
// on a first start.
//
// While a folder is chosen, the registry, and when deleting the open folder's theme list too,
// stand under their hidden names, so that the folder list offers neither. They get their names
// back before the command ends, whatever closed the dialog; when that fails the user is told the
// file's name, and the next start puts it back.
class FolderCommands : public QObject {
    Q_OBJECT
public:
    static constexpr char firstFolderPreset[] = "Mynotes";
    static constexpr char renameFailed[] = "The file %1 could not be renamed %2.";
    static constexpr char renameNotDurable[] =
        "Disk error: the file %1 was renamed %2, but the disk did not confirm it.";
    static constexpr char createFailed[] = "The files of the folder %1 could not be created.";
    static constexpr char registryFailed[] = "The file %1 could not be written.";
    static constexpr char deleteFailed[] = "The file %1 could not be deleted.";
    static constexpr char deleteNotDurable[] =
        "Disk error: the file %1 was deleted, but the disk did not confirm it.";

    struct Hooks {
        QWidget* mainWindow;   // the dialogs are placed relative to it and parented to it
        EditorControl* editor; // the folder lists and the name line take its colours
        // Reads and applies the folder's appearance and sets the window caption; false on failure.
        std::function<bool(const QString& folder)> applyAppearance;
        // Reloads the main window with the current folder.
        std::function<void()> reload;
    };

    FolderCommands(ProgramState& state, Services services, Hooks hooks, QObject* parent = nullptr);

    // First start: asks for the first folder's name, "Mynotes" proposed, until one is accepted
    // and its files are made; the folder is then the current one. False when the user cancelled:
    // the program ends.
    bool firstFolder();
    void newFolder();
    void openFolder();
    void deleteFolder();

private:
    enum class Prompt { First, New };
    // Asks until the user gives an acceptable name or cancels; the name, empty when cancelled.
    QString askName(Prompt prompt);
    // Makes the named folder's files and the folder current; on failure the user is told, and the
    // current folder stays as it was.
    bool createFolder(const QString& name);
    // Makes the chosen folder current and records it in the hidden registry; on failure the
    // previous folder stays current and the user is told.
    bool switchTo(const QString& folder);
    bool rename(const QString& from, const QString& to);
    void tell(const QString& text);

    ProgramState& state_;
    Services services_;
    Hooks hooks_;
};

} // namespace qb
