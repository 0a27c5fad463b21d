#include "core/FolderFiles.h"

#include "core/Appearance.h"
#include "core/FolderNameRule.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"

#include <QStringList>

namespace qb {
namespace {

// The files a create copies from the templates, in the order it copies them, with their template.
struct Copied {
    const char* extension;
    const char* templateName;
};
constexpr Copied copied[] = {{Appearance::extension, Appearance::templateName},
                             {FolderFiles::databaseExtension, FolderFiles::templateDatabase},
                             {FolderFiles::lockExtension, FolderFiles::templateLock}};

QByteArray emptyList() {
    lines::Writer list;
    list.text("0");
    return list.bytes();
}

QString markerPath(const ProgramState& state, const QString& folder) {
    return state.path(folder + FolderFiles::creationMarkerExtension);
}

// The names of the files a create of the folder makes, in the order it makes them.
QStringList folderFileNames(const QString& folder) {
    QStringList names;
    for (const Copied& file : copied) {
        names << folder + file.extension;
    }
    return names << folder + FolderFiles::listExtension;
}

// Deletes the files the marker of the folder names, the list first so that the folder is no
// longer offered, then the marker. Only a folder's own files are ever deleted, whatever the marker
// holds. False when one of them stays.
bool takeAway(const ProgramState& state, Files& files, const QString& folder) {
    const std::optional<QByteArray> marker = files.read(markerPath(state, folder));
    const QStringList named = marker ? lines::items(lines::decode(*marker)) : QStringList();
    const QStringList names = folderFileNames(folder);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (named.contains(*it) && !files.remove(state.path(*it))) {
            return false;
        }
    }
    return files.remove(markerPath(state, folder));
}

} // namespace

bool FolderFiles::create(const QString& folder, ProgramState& state, Files& files) {
    // A file of the name already there was not made by this create, and is not taken away with
    // it.
    lines::Writer marker;
    for (const QString& name : folderFileNames(folder)) {
        if (!files.exists(state.path(name))) {
            marker.text(name);
        }
    }
    if (!files.replace(markerPath(state, folder), marker.bytes())) {
        return false;
    }
    bool copiedAll = true;
    for (const Copied& file : copied) {
        copiedAll = copiedAll &&
                    files.copy(state.path(file.templateName), state.path(folder + file.extension));
    }
    const QString previous = state.currentFolder;
    state.currentFolder = folder;
    Registry registry(state, files);
    if (!copiedAll || !registry.rewrite()) {
        state.currentFolder = previous;
        state.leftForNextStart = !takeAway(state, files, folder) || state.leftForNextStart;
        return false;
    }
    if (!files.replace(state.path(folder + listExtension), emptyList())) {
        // The registry must not name a folder that has no list; when it cannot be put back, the
        // next start finishes the folder instead.
        state.currentFolder = previous;
        if (!Registry(state, files).rewrite() || !takeAway(state, files, folder)) {
            state.leftForNextStart = true;
        }
        return false;
    }
    // A marker left behind beside a folder with its list is only removed by the next start.
    if (!files.remove(markerPath(state, folder))) {
        state.leftForNextStart = true;
    }
    return true;
}

bool FolderFiles::finishInterrupted(ProgramState& state, Files& files, const QStringList& names) {
    bool finished = true;
    for (const QString& folder : FolderNameRule::markedFolders(names, creationMarkerExtension)) {
        const QString list = state.path(folder + listExtension);
        if (files.exists(list)) {
            finished = files.remove(markerPath(state, folder)) && finished;
        } else if (folder == state.currentFolder) {
            // The registry named the folder only once its other files were on disk.
            finished = files.replace(list, emptyList()) &&
                       files.remove(markerPath(state, folder)) && finished;
        } else {
            finished = takeAway(state, files, folder) && finished;
        }
    }
    return finished;
}

} // namespace qb
