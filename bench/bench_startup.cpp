// Start-up as the user waits for it: whole processes on an X server, from exec until the main
// window is mapped (the splash dismissed the moment it maps), at three folder sizes; against a
// plain Qt Widgets program showing one window with one line of text, timed the same way in the
// same run. Beside it, a start after a Quit is also set against the same two windows built the
// plainest way (floors/PlainWindows.cpp), which tells what of the start is the windows' own.
#include "bench/BenchSupport.h"
#include "bench/StartupClock.h"
#include "core/Recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qb::bench::StartupClock x;
    if (!x.ready()) {
        std::fprintf(stderr, "bench_startup: no X server (Xvfb) could be started\n");
        return 1;
    }
    const int runs = qb::bench::quick() ? 1 : 9;
    const QString floor = QStringLiteral(QUILLBOX_FLOORS_DIR "/floor_OneLabelWindow");
    const QString plainWindows = QStringLiteral(QUILLBOX_FLOORS_DIR "/floor_PlainWindows");
    int status = 0;
    for (const int themes : {1000, 8000, qb::bench::fullFolderCount}) {
        QTemporaryDir home;
        const QString base = home.path() + "/quillbox/";
        // A folder as a user keeps it: its table, and a note file per theme beside the list.
        qb::bench::writeThemesFolder(base, themes, &qb::bench::fullFolderWording);
        const QStringList environment = {"XDG_DATA_HOME=" + home.path(),
                                         "XDG_RUNTIME_DIR=" + home.path()};
        // The first start writes the shipped files; the user's every later start does not.
        x.time(QUILLBOX_BINARY, environment, "QUILLBox 2.20");
        x.time(floor, environment, "floor");
        // Each run is killed once its window is mapped. The usual start follows a Quit, which
        // leaves the clean-end mark and takes away its lock and its call socket; a start after a
        // crash or a power cut finds no mark and sweeps, and finds the lock stale.
        const QString cleanEnd = base + qb::Recovery::cleanEndName;
        const QString lock = home.path() + "/quillbox.lock";
        const QString callSocket = home.path() + "/quillbox.call/call";
        std::vector<double> afterQuit, afterKill, plain, windows;
        for (int i = 0; i < runs; ++i) {
            // Taken in turns, so that whatever else the machine does weighs on all alike.
            QFile(cleanEnd).open(QIODevice::WriteOnly);
            QFile::remove(lock);
            QFile::remove(callSocket);
            const auto p =
                x.time(QUILLBOX_BINARY, {"XDG_DATA_HOME=" + home.path()}, "QUILLBox 2.20");
            const auto f = x.time(floor, {}, "floor");
            const auto w = x.time(plainWindows, {"XDG_DATA_HOME=" + home.path()}, "QUILLBox 2.20");
            QFile::remove(cleanEnd);
            const auto k =
                x.time(QUILLBOX_BINARY, {"XDG_DATA_HOME=" + home.path()}, "QUILLBox 2.20");
            if (!p || !f || !k || !w) {
                std::fprintf(stderr, "bench_startup: a window never appeared\n");
                status = 1;
                break;
            }
            afterQuit.push_back(*p);
            plain.push_back(*f);
            afterKill.push_back(*k);
            windows.push_back(*w);
        }
        const double fl = median(plain);
        for (const auto& [what, times] :
             {std::pair{"after Quit", &afterQuit}, std::pair{"after a kill", &afterKill}}) {
            const double m = median(*times);
            std::printf("start-up to the main window mapped, %5d themes, %-12s  median %8.1f ms"
                        "   floor one-label window %8.1f ms   ratio %5.2f\n",
                        themes, what, m, fl, fl > 0 ? m / fl : 0.0);
        }
        const double q = median(afterQuit);
        const double pw = median(windows);
        std::printf("start-up to the main window mapped, %5d themes, %-12s  median %8.1f ms"
                    "   floor the same windows, plain %5.1f ms   ratio %5.2f\n",
                    themes, "after Quit", q, pw, pw > 0 ? q / pw : 0.0);
    }
    return status;
}
