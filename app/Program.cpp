#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "app/ProgramPlaces.h"
#include "platform/clock/SystemClock.h"
#include "platform/sound/LazySound.h"
#include "platform/storage/Files.h"
#include "platform/storage/InstanceCall.h"
#include "platform/storage/SingleInstance.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/SystemEnd.h"
#include "platform/widgets/WindowForward.h"
#include "themes/TypingJournal.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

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

// The name of the desktop entry that starts the program, by which a desktop ties its windows to
// the entry's name and icon.
constexpr char desktopFileName[] = "org.quillbox.Quillbox";

} // namespace

int runProgram(int argc, char** argv) {
    if (const auto answer = commandLineAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    initResources();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(desktopFileName);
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
    // The sound libraries are loaded when a vocal comment is first opened.
    const ProgramPlaces places = programPlaces(QApplication::applicationDirPath());
    LazySound sound(places.soundModule);
    MainProgram program(Services{clock, dialogs, files, &sound, &sound.codec()},
                        Paths{places.programDir, dataHome() + "/quillbox/"});
    secondStarts.listen();
    bringForwardWhenCalled(secondStarts, program.window());
    program.journal().writeInBackground();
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
