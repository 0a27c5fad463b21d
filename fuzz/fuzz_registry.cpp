// The registry reader: a registry it takes names a folder the program may use (or the reserved
// one) and a counter that can grow, and a registry it rewrites reads back as it was, line 3 byte
// for byte.
#include "core/FolderNameRule.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qb;

namespace {

// Each run reads and writes the registry in one directory, in memory where the system has it.
const QString& baseDir() {
    static const QTemporaryDir dir(QDir("/dev/shm").exists() ? "/dev/shm/quillbox-fuzz-XXXXXX"
                                                             : QDir::tempPath() + "/qb-XXXXXX");
    static const QString path = dir.path() + '/';
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    SysCalls sys;
    Files files(sys);
    ProgramState state;
    state.baseDir = baseDir();
    const QString path = state.path(Registry::fileName);
    QFile::remove(path);
    fuzz::check(files.replace(path, bytes), "the registry is written");

    const bool valid = Registry::isValid(bytes);
    Registry registry(state, files);
    fuzz::check(registry.read() == valid, "read takes what isValid accepts");
    if (!valid) {
        return 0;
    }
    fuzz::check(
        FolderNameRule::isUsable(state.currentFolder) ||
            state.currentFolder.compare(FolderNameRule::reservedFolder, Qt::CaseInsensitive) == 0,
        "a usable folder");
    fuzz::check(state.counter >= 0, "a counter that is not negative");

    const ProgramState before = state;
    fuzz::check(registry.rewrite(), "the registry is rewritten");
    ProgramState after;
    after.baseDir = state.baseDir;
    fuzz::check(Registry(after, files).read(), "a rewritten registry reads");
    fuzz::check(after.currentFolder == before.currentFolder &&
                    after.counterText == before.counterText && after.counter == before.counter &&
                    after.carried == before.carried && after.importDir == before.importDir,
                "round trip");
    return 0;
}
