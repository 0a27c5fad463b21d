/*
 * Carries one list change through the entries in memory and the list file so that both can be
 * taken back. The entry changes first, then write() copies the old file aside and replaces it.
 * After that, either finish() drops the copy or the destructor puts it back and reverses the
 * entry.
 */
#include "themes/ThemeListChange.h"

#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "platform/storage/Files.h"
#include "themes/ThemeList.h"
#include "themes/ThemeListFile.h"

namespace qb {

ThemeListChange::ThemeListChange(ThemeList& list, Files& files, const ProgramState& state)
    : list_(list), files_(files), listPath_(state.folderFile(FolderFiles::listExtension)),
      backupPath_(state.path(ThemeListFile::backupName)) {}

// Should even the rename fail, the old list stays under its backup name and the next start
// rebuilds the list from the table.
ThemeListChange::~ThemeListChange() {
    if (finished_ || entryChange_ == Made::Nothing) {
        return;
    }
    for (const QString& path : made_) {
        files_.remove(path);
    }
    files_.rename(backupPath_, listPath_);
    undoEntry();
}

bool ThemeListChange::insert(const QString& wording) {
    position_ = list_.insert(wording);
    return write(Made::Insert);
}

bool ThemeListChange::remove(int index) {
    previous_ = list_.at(index);
    list_.remove(index);
    return write(Made::Remove);
}

bool ThemeListChange::rename(int index, const QString& wording) {
    previous_ = list_.at(index);
    position_ = list_.rename(index, wording);
    return write(Made::Rename);
}

void ThemeListChange::undoEntry() {
    switch (entryChange_) {
    case Made::Insert:
        list_.remove(position_);
        break;
    case Made::Remove:
        list_.insert(previous_);
        break;
    case Made::Rename:
        // position_ is where the new wording landed: in Art, Map, renaming Art to Zoo gives 1, and
        // entry 1 then gets Art back.
        list_.rename(position_, previous_);
        break;
    case Made::Nothing:
        break;
    }
}

bool ThemeListChange::write(Made made) {
    entryChange_ = made;
    // The copy must exist before the file is overwritten. On failure it is removed, since a
    // leftover one makes readRecovering() rebuild the list, and resetting to Nothing keeps the
    // destructor from undoing the entry twice.
    if (!files_.copy(listPath_, backupPath_) || !files_.replace(listPath_, list_.serialize())) {
        files_.remove(backupPath_);
        undoEntry();
        entryChange_ = Made::Nothing;
        return false;
    }
    return true;
}

void ThemeListChange::finish() {
    finished_ = true;
    files_.remove(backupPath_);
}

} // namespace qb
