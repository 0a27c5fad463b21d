#include "app/Program.h"

#include "app/MainProgram.h"
#include "platform/clock/SystemClock.h"
#include "platform/sound/QtAudioBackend.h"
#include "platform/storage/Files.h"
#include "platform/storage/SingleInstance.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/DialogHost.h"

#include <QApplication>
#include <QDir>

// The pictures are compiled into a static library, which has to register them itself; the call
// must stand outside any namespace.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace qb {
namespace {

// The per-user place where a desktop program keeps its data.
QString dataHome() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    return xdg.isEmpty() ? QDir::homePath() + "/.local/share" : xdg;
}

} // namespace

int runProgram(int argc, char** argv) {
    initResources();
    QApplication app(argc, argv);
    QDir().mkpath(dataHome());
    SingleInstance instance(dataHome() + "/quillbox.lock");
    if (!instance.acquire()) {
        return 0;
    }
    SystemClock clock;
    ModalDialogHost dialogs;
    SysCalls sys;
    Files files(sys);
    QtAudioBackend audio;
    MainProgram program(Services{clock, dialogs, files, &audio},
                        Paths{QApplication::applicationDirPath(), dataHome() + "/quillbox/"});
    QObject::connect(&program, &MainProgram::finished, &app, &QApplication::exit);
    if (!program.start()) {
        return program.exitCode();
    }
    return app.exec();
}

} // namespace qb
