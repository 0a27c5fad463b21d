// Start-up of the main window on a full folder, next to an empty window's start-up.
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "platform/Files.h"
#include "platform/ManualClock.h"
#include "platform/SysCalls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray fullList() {
    QByteArray list = " 32767\r\n";
    for (int i = 0; i < 32767; ++i) {
        list += "Theme number " + QByteArray::number(i * 7919 % 32767) + "\r\n";
    }
    return list;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    qb::bench::headless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.path() + "/quillbox/";
    QDir().mkpath(base);
    write(base + "quillbox.dat", "full\r\n32767\r\n\r\n\r\n");
    write(base + "full.org", "False\r\nFalse\r\nFalse\r\nFalse\r\nArial\r\n8.25\r\n 65535\r\n"
                             " 8388608\r\n 16777215\r\n 8388608\r\n");
    write(base + "full.dat", fullList());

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
