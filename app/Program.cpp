#include "app/Program.h"

#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "platform/clock/SystemClock.h"
#include "platform/sound/LazySound.h"
#include "platform/sound/SoundModule.h"
#include "platform/storage/Files.h"
#include "platform/storage/InstanceCall.h"
#include "platform/storage/SingleInstance.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/SystemEnd.h"
#include "platform/widgets/WindowForward.h"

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
    // A second start says nothing and shows nothing: it asks the running program for its window.
    const QString callDirectory = dataHome() + "/quillbox.call";
    InstanceCall secondStarts(callDirectory);
    if (!instance.acquire()) {
        InstanceCall::call(callDirectory);
        return 0;
    }
    SystemClock clock;
    ModalDialogHost dialogs;
    SysCalls sys;
    Files files(sys);
    // The sound libraries are loaded from beside the program when a vocal comment is first opened.
    LazySound sound(QApplication::applicationDirPath() + "/" + soundModuleFile);
    MainProgram program(Services{clock, dialogs, files, &sound, &sound.codec()},
                        Paths{QApplication::applicationDirPath(), dataHome() + "/quillbox/"});
    secondStarts.listen();
    bringForwardWhenCalled(secondStarts, program.window());
    SystemEnd systemEnd;
    program.endWith(systemEnd);
    // An end asked for while the start-up waits in its splash comes before the event loop runs,
    // which would forget it.
    bool ended = false;
    QObject::connect(&program, &MainProgram::finished, &app, [&](int code) {
        ended = true;
        QApplication::exit(code);
    });
    if (!program.start() || ended) {
        return program.exitCode();
    }
    return app.exec();
}

} // namespace qb
