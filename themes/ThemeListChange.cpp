#include "themes/ThemeListChange.h"

#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "platform/Files.h"
#include "themes/ThemeListFile.h"

namespace qb {

ThemeListChange::ThemeListChange(Files& files, QString list, QString backup)
    : files_(&files), list_(std::move(list)), backup_(std::move(backup)) {}

std::optional<ThemeListChange> ThemeListChange::begin(Files& files, const ProgramState& state,
                                                      qint16 count, const QStringList& entries) {
    const QString list = state.folderFile(FolderFiles::listExtension);
    const QString backup = state.path(ThemeListFile::backupName);
    if (!files.copy(list, backup)) {
        files.remove(backup);
        return std::nullopt;
    }
    if (!files.replace(list, ThemeListFile::serialize(count, entries))) {
        files.remove(backup);
        return std::nullopt;
    }
    return ThemeListChange(files, list, backup);
}

void ThemeListChange::finish() {
    files_->remove(backup_);
}

// Should even this fail, the old list stays under its backup name and the next start rebuilds the
// list from the table.
void ThemeListChange::undo() {
    files_->rename(backup_, list_);
}

} // namespace qb
