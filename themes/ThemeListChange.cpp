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
    if (finished_ || !undoEntry_) {
        return;
    }
    for (const QString& path : made_) {
        files_.remove(path);
    }
    files_.rename(backupPath_, listPath_);
    undoEntry_();
}

bool ThemeListChange::insert(const QString& wording) {
    position_ = list_.insert(wording);
    return write([this] { list_.remove(position_); });
}

bool ThemeListChange::remove(int index) {
    const QString wording = list_.at(index);
    list_.remove(index);
    return write([this, wording] { list_.insert(wording); });
}

bool ThemeListChange::rename(int index, const QString& wording) {
    const QString old = list_.at(index);
    position_ = list_.rename(index, wording);
    return write([this, old] { list_.rename(position_, old); });
}

bool ThemeListChange::write(std::function<void()> undoEntry) {
    if (!files_.copy(listPath_, backupPath_) || !files_.replace(listPath_, list_.serialize())) {
        files_.remove(backupPath_);
        undoEntry();
        return false;
    }
    undoEntry_ = std::move(undoEntry);
    return true;
}

void ThemeListChange::finish() {
    finished_ = true;
    files_.remove(backupPath_);
}

} // namespace qb
