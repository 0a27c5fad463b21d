#include "core/FolderFiles.h"

#include "core/Appearance.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"

namespace qb {

bool FolderFiles::create(ProgramState& state, Files& files, Registry& registry) {
    lines::Writer empty;
    empty.text("0");
    return files.replace(state.folderFile(listExtension), empty.bytes()) &&
           files.copy(state.path(Appearance::templateName),
                      state.folderFile(Appearance::extension)) &&
           files.copy(state.path(templateDatabase), state.folderFile(databaseExtension)) &&
           files.copy(state.path(templateLock), state.folderFile(lockExtension)) &&
           registry.rewrite();
}

} // namespace qb
