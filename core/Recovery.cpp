#include "core/Recovery.h"

#include "core/Appearance.h"
#include "core/FolderDelete.h"
#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "platform/storage/Files.h"

namespace qb {
namespace {

// An unreadable file and one whose content fails the check both give false.
bool readable(Files& files, const QString& path, bool (*valid)(const QByteArray&)) {
    const std::optional<QByteArray> bytes = files.read(path);
    return bytes && valid(*bytes);
}

bool validAppearance(const QByteArray& bytes) {
    AppearanceSettings ignored;
    return Appearance::parse(bytes, ignored);
}

// The sweeps look only at markers and hidden temporaries: the notes need not be read.
QStringList sweptNames(const Files& files, const QString& dir) {
    return files.hiddenOrEndingWith(dir, {QByteArray(FolderDelete::markerExtension),
                                          QByteArray(FolderFiles::creationMarkerExtension)});
}

} // namespace

Recovery::Recovery(ProgramState& state, Files& files) : state_(state), files_(files) {}

void Recovery::registry() {
    const QString registry = state_.path(Registry::fileName);
    const QString backup = state_.path(Registry::backupName);
    const QString hidden = state_.path(Registry::hiddenName);
    if (!files_.exists(registry) && files_.exists(hidden)) {
        files_.rename(hidden, registry);
    }
    if (!files_.exists(backup)) {
        return;
    }
    if (readable(files_, registry, &Registry::isValid)) {
        // The rewrite was replaced atomically, so the registry is whole and the copy is stale.
        files_.remove(backup);
    } else if (readable(files_, backup, &Registry::isValid)) {
        // When neither copy is readable this is not reached, and both files stay as they are.
        files_.rename(backup, registry);
    }
}

void Recovery::folder() {
    // Only the open folder's list is ever hidden, by the delete command.
    const QString list = state_.folderFile(FolderFiles::listExtension);
    const QString hidden = state_.folderFile(FolderFiles::hiddenListExtension);
    if (!files_.exists(list) && files_.exists(hidden)) {
        files_.rename(hidden, list);
    }
    const QString appearance = state_.folderFile(Appearance::extension);
    const QString backup = state_.path(Appearance::backupName);
    if (!files_.exists(backup)) {
        return;
    }
    if (readable(files_, appearance, &validAppearance)) {
        files_.remove(backup);
    } else if (readable(files_, backup, &validAppearance)) {
        files_.rename(backup, appearance);
    }
}

void Recovery::takeCleanEnd() {
    const QString mark = state_.path(cleanEndName);
    lookThrough_ = !files_.exists(mark) || !files_.remove(mark);
    if (lookThrough_ && !names_ && !looking_.valid()) {
        // Until the sweeps, the start writes nothing that they look for.
        looking_ = std::async(std::launch::async, [&files = files_, dir = state_.baseDir] {
            return sweptNames(files, dir);
        });
    }
}

void Recovery::markCleanEnd(const ProgramState& state, Files& files) {
    if (!state.leftForNextStart) {
        files.replace(state.path(cleanEndName), {});
    }
}

const QStringList& Recovery::names() {
    if (!names_) {
        names_ = looking_.valid() ? looking_.get() : sweptNames(files_, state_.baseDir);
    }
    return *names_;
}

void Recovery::folderDeletes() {
    if (lookThrough_ && !FolderDelete(files_, state_.baseDir).finishInterrupted(names())) {
        state_.leftForNextStart = true;
    }
}

void Recovery::folderCreates() {
    if (lookThrough_ && !FolderFiles::finishInterrupted(state_, files_, names())) {
        state_.leftForNextStart = true;
    }
}

void Recovery::temporaries() {
    if (!lookThrough_) {
        return;
    }
    // What an interrupted write left was there when the run began: the list read then holds it.
    for (const QString& name : Files::leftoverTemporaries(names())) {
        // A file that cannot be removed does not keep the loop from the others.
        if (!files_.remove(state_.path(name))) {
            state_.leftForNextStart = true;
        }
    }
}

} // namespace qb
