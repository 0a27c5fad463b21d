// Start-up of the main window on a full folder, next to an empty window's start-up.
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "platform/Files.h"
#include "platform/ManualClock.h"
#include "platform/SysCalls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    qb::bench::headless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.path() + "/quillbox/";
    QDir().mkpath(base);
    qb::bench::writeFullFolderFiles(base);

    qb::ManualClock clock;
    qb::bench::AcceptingDialogHost dialogs;
    qb::SysCalls sys;
    qb::Files files(sys);
    qb::bench::Medians medians;
    medians.add("startup/full folder (32767 themes)", [&] {
        qb::MainProgram program(qb::Services{clock, dialogs, files},
                                qb::Paths{QCoreApplication::applicationDirPath(), base});
        program.start();
        QCoreApplication::processEvents();
    });
    medians.add("startup/empty Qt window", [&] {
        QWidget window;
        window.resize(640, 482);
        window.show();
        QCoreApplication::processEvents();
    });
    const int status = qb::bench::runAll(argc, argv);
    medians.ratio("startup/full folder (32767 themes)", "startup/empty Qt window");
    return status;
}
