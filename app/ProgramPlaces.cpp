/*
 * Decides by one test, whether the help file lies beside the executable, which of two layouts the
 * paths are built for.
 */
#include "app/ProgramPlaces.h"

#include "app/MainProgram.h"
#include "platform/sound/SoundModule.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

ProgramPlaces programPlaces(const QString& exeDir, const QString& dataFromExe,
                            const QString& modulesFromExe) {
    if (QFileInfo::exists(exeDir + "/" + MainProgram::helpFileName)) {
        return {exeDir, exeDir + "/" + soundModuleFile};
    }
    // With exeDir /opt/q/bin and dataFromExe ../share/q, cleanPath folds the joined path to
    // /opt/q/share/q.
    const QDir exe(exeDir);
    return {QDir::cleanPath(exe.filePath(dataFromExe)),
            QDir::cleanPath(exe.filePath(modulesFromExe)) + "/" + soundModuleFile};
}

ProgramPlaces programPlaces(const QString& exeDir) {
    return programPlaces(exeDir, QUILLBOX_DATA_FROM_EXE, QUILLBOX_MODULES_FROM_EXE);
}

} // namespace qb
