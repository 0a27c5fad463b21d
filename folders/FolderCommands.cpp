#include "folders/FolderCommands.h"

#include "core/Appearance.h"
#include "core/FolderDelete.h"
#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "core/Texts.h"
#include "folders/FolderName.h"
#include "folders/Newf.h"
#include "folders/OpenDos.h"
#include "folders/Suppression.h"
#include "platform/storage/Files.h"
#include "platform/widgets/ControlLook.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"

#include <QLineEdit>
#include <QListWidget>

namespace qb {

FolderCommands::FolderCommands(ProgramState& state, Services services, Hooks hooks, QObject* parent)
    : QObject(parent), state_(state), services_(services), hooks_(std::move(hooks)) {}

void FolderCommands::tell(const QString& text) {
    services_.dialogs.message(hooks_.mainWindow, text, MessageIcon::Exclamation, texts::title);
}

// Takes bare file names and puts the data directory before both. True means that the file bears
// its new name, even if the disk has not confirmed it; every other outcome has already been told,
// so callers add no message.
bool FolderCommands::rename(const QString& from, const QString& to) {
    switch (services_.files.rename(state_.path(from), state_.path(to))) {
    case Files::Renamed::Durably:
        return true;
    case Files::Renamed::NotDurably:
        // The file has its new name now; the command goes on with it, and only a power cut
        // before the disk has caught up could undo the rename.
        tell(QString(renameNotDurable).arg(state_.path(from), to));
        return true;
    case Files::Renamed::Not:
        break;
    }
    tell(QString(renameFailed).arg(state_.path(from), to));
    return false;
}

QString FolderCommands::askName(Prompt prompt) {
    state_.nameRetry = 1;
    while (state_.nameRetry == 1 && !state_.ending) {
        Newf dialog(hooks_.mainWindow);
        if (prompt == Prompt::First) {
            // Before the first folder exists the editor has no appearance of its own to lend.
            dialog.Texte1->setText(firstFolderPreset);
        } else {
            look::colour(dialog.Texte1, hooks_.editor->foreColor(), hooks_.editor->backColor());
        }
        services_.dialogs.exec(dialog);
        state_.newFolderName = dialog.folderName();
        if (state_.newFolderName.isEmpty()) {
            state_.nameRetry = 0;
            break;
        }
        const FolderName::Verdict verdict =
            FolderName::check(state_.newFolderName, services_.files, state_.baseDir);
        if (verdict == FolderName::Verdict::Accepted) {
            state_.nameRetry = 0;
        } else {
            tell(FolderName::message(verdict));
        }
    }
    // An end asked for meanwhile ends the asking, whatever was typed.
    return state_.ending ? QString() : state_.newFolderName;
}

// On failure the state already names the previous folder again, so only the message is left to do.
bool FolderCommands::createFolder(const QString& name) {
    if (FolderFiles::create(name, state_, services_.files)) {
        return true;
    }
    tell(QString(createFailed).arg(name));
    return false;
}

// A failed create leads back to the question, since the user may pick another name; only an empty
// name ends the loop with false.
bool FolderCommands::firstFolder() {
    for (;;) {
        const QString name = askName(Prompt::First);
        if (name.isEmpty()) {
            return false;
        }
        if (createFolder(name)) {
            return true;
        }
    }
}

void FolderCommands::newFolder() {
    const QString name = askName(Prompt::New);
    if (name.isEmpty() || !createFolder(name)) {
        return;
    }
    // The new folder is already current and named by the registry, so an unreadable appearance is
    // told but does not stop the reload.
    if (!hooks_.applyAppearance(name)) {
        tell(QString(texts::missingFile).arg(state_.folderFile(Appearance::extension)));
    }
    hooks_.reload();
}

bool FolderCommands::switchTo(const QString& folder) {
    const QString previous = state_.currentFolder;
    // Set before the checks because Registry::rewrite() writes the folder it finds in the state.
    state_.currentFolder = folder;
    // The appearance is read before the registry names the folder: a folder that cannot be shown
    // must not become the one the next start opens.
    QString failure;
    if (!hooks_.applyAppearance(folder)) {
        // The message is built while the new folder is still current; after the restore below, the
        // path would name the previous folder's file.
        failure = QString(texts::missingFile).arg(state_.folderFile(Appearance::extension));
    } else if (Registry registry(state_, services_.files);
               !registry.rewrite(Registry::hiddenName)) {
        failure = QString(registryFailed).arg(state_.path(Registry::hiddenName));
    }
    if (failure.isEmpty()) {
        return true;
    }
    state_.currentFolder = previous;
    // The failed attempt may have come after the new appearance was applied, as when the registry
    // rewrite fails, so the previous look is applied again.
    hooks_.applyAppearance(previous);
    tell(failure);
    return false;
}

void FolderCommands::openFolder() {
    // The registry's own name, quillbox.dat, ends like a theme list; as quillbox.tra it does not
    // look like a folder.
    if (!rename(Registry::fileName, Registry::hiddenName)) {
        return;
    }
    bool opened = false;
    {
        OpenDos dialog(OpenDos::Purpose::Open, services_.files, state_.baseDir, hooks_.mainWindow);
        look::colour(dialog.Fichier1, hooks_.editor->foreColor(), hooks_.editor->backColor());
        services_.dialogs.exec(dialog);
        state_.chosenFolder = dialog.chosenFolder();
    }
    if (!state_.chosenFolder.isEmpty()) {
        opened = switchTo(state_.chosenFolder);
    }
    // Runs whether or not a folder was chosen. After a successful switch the hidden file already
    // names the new folder, so this rename puts that choice in force. If the program stops before
    // it, Recovery::registry() makes the same rename.
    rename(Registry::hiddenName, Registry::fileName);
    if (opened) {
        // Comes last, when the registry is back under its own name.
        hooks_.reload();
    }
}

void FolderCommands::deleteFolder() {
    // Both names are fixed here for the hiding and the restoring: for a folder "work" they are
    // "work.dat" and "work.tra".
    const QString list = state_.currentFolder + FolderFiles::listExtension;
    const QString hiddenList = state_.currentFolder + FolderFiles::hiddenListExtension;
    if (!rename(Registry::fileName, Registry::hiddenName)) {
        return;
    }
    // The open folder must not be offered: its list is hidden, or the command goes no further.
    if (!rename(list, hiddenList)) {
        // Undoes the first rename, so that giving up leaves the registry under its own name.
        rename(Registry::hiddenName, Registry::fileName);
        return;
    }
    {
        OpenDos dialog(OpenDos::Purpose::Delete, services_.files, state_.baseDir,
                       hooks_.mainWindow);
        look::colour(dialog.Fichier1, hooks_.editor->foreColor(), hooks_.editor->backColor());
        services_.dialogs.exec(dialog);
        state_.chosenFolder = dialog.chosenFolder();
    }
    // A copy of the open folder's list made by hand would offer it all the same.
    if (!state_.chosenFolder.isEmpty() &&
        state_.chosenFolder.compare(state_.currentFolder, Qt::CaseInsensitive) != 0) {
        Suppression dialog(state_.baseDir, state_.chosenFolder, hooks_.mainWindow);
        // Nothing is deleted unless this second dialog is accepted.
        if (services_.dialogs.exec(dialog) == QDialog::Accepted) {
            const FolderDelete::Outcome deleted =
                FolderDelete(services_.files, state_.baseDir).run(state_.chosenFolder);
            // The three results are tested separately: the first two warn that a step may not
            // outlast a power cut, the third that the delete stopped.
            if (deleted.markerUnconfirmed) {
                tell(QString(renameNotDurable)
                         .arg(state_.path(state_.chosenFolder + FolderFiles::listExtension),
                              state_.chosenFolder + FolderDelete::markerExtension));
            }
            if (deleted.deleteUnconfirmed) {
                tell(QString(deleteNotDurable).arg(*deleted.deleteUnconfirmed));
            }
            if (deleted.stoppedAt) {
                // Keeps Recovery::markCleanEnd() from writing its mark, so the next start looks
                // through the directory and takes the delete up again.
                state_.leftForNextStart = true;
                tell(QString(deleteFailed).arg(*deleted.stoppedAt));
            }
        }
    }
    rename(Registry::hiddenName, Registry::fileName);
    // The current folder has not changed, so its list returns to the name it had. After an
    // interruption Recovery::folder() does this instead.
    rename(hiddenList, list);
}

} // namespace qb
