// The theme operations on folders of 1,000, 8,000 and 32,767 themes (200-character abstracts,
// 2 KB notes), each next to its floor: start-up and loading beside raw reads of the same files,
// each change beside a raw replay of exactly its own file steps, recorded as it ran. A 1 MB note
// loads beside a bare QPlainTextEdit given the same bytes, and saves beside a raw durable write.
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "bench/FileSteps.h"
#include "platform/clock/ManualClock.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeSelection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <ctime>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qb::bench::write;

constexpr int themeCount = qb::bench::fullFolderCount;

QString wording(int i) {
    return qb::bench::fullFolderWording(i);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each change is made by the program with its file steps recorded, then the same steps are
// replayed raw on the same files, which they leave as the program left them: the floor, measured
// right after in the same run.
struct ChangeTimes {
    std::vector<double> program;
    std::vector<double> floor;
    // The processor time of each side, the system's share included: what the figures are when the
    // disk waits no longer count.
    std::vector<double> programCpu;
    std::vector<double> floorCpu;
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    qb::bench::headless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qb::ManualClock clock;
    qb::bench::AcceptingDialogHost dialogs;
    qb::bench::FileStepLog log;
    qb::bench::RecordingSysCalls sys(log);
    qb::bench::RecordingVfs vfs(log);
    qb::Files files(sys);
    qb::bench::Medians m;
    // A quick run only shows that every case runs: one small folder, two changes of each kind.
    const int changes = qb::bench::quick() ? 2 : 40;
    const std::vector<int> sizes =
        qb::bench::quick() ? std::vector<int>{1000} : std::vector<int>{1000, 8000, themeCount};
    std::map<std::string, ChangeTimes> times;
    std::vector<std::unique_ptr<qb::MainProgram>> programs;

    for (const int size : sizes) {
        const std::string n = " at " + std::to_string(size);
        const QString base = dir.path() + QString("/%1/quillbox/").arg(size);
        qb::bench::writeThemesFolder(base, size, &wording);
        const qb::Paths paths{QCoreApplication::applicationDirPath(), base};
        m.add("start-up list fill" + n, [&, paths] {
            qb::MainProgram program(qb::Services{clock, dialogs, files}, paths);
            program.start();
        });
        m.add("floor: read the list file raw" + n,
              [base] { benchmark::DoNotOptimize(qb::bench::readRaw(base + "full.dat")); });

        programs.push_back(
            std::make_unique<qb::MainProgram>(qb::Services{clock, dialogs, files}, paths));
        qb::MainProgram& program = *programs.back();
        program.start();
        qb::Feuille& w = program.window();
        auto next = std::make_shared<int>(0);
        m.add("load by wording" + n, [&w, &program, next, size] {
            w.Liste->setText(wording((*next)++ % size));
            program.selection().loadTypedWording();
        });
        m.add("floor: read a 2 KB note raw" + n,
              [base] { benchmark::DoNotOptimize(qb::bench::readRaw(base + "nt1.bnt")); });

        const auto measure = [&](const std::string& name, const std::function<void()>& prepare,
                                 const std::function<void()>& change) {
            prepare();
            log.recording = true;
            QElapsedTimer t;
            double cpu = threadCpuMs();
            t.start();
            change();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            times[name + n].programCpu.push_back(threadCpuMs() - cpu);
            log.recording = false;
            const std::vector<qb::bench::FileStep> steps = log.take();
            qb::bench::Replay replay(steps, base.toStdString(), base.toStdString());
            cpu = threadCpuMs();
            t.restart();
            replay.run();
            times[name + n].floorCpu.push_back(threadCpuMs() - cpu);
            times[name + n].program.push_back(ms);
            times[name + n].floor.push_back(double(t.nsecsElapsed()) / 1e6);
        };
        // The folder may be full, so themes are deleted first, then as many added and renamed.
        for (int i = 0; i < changes; ++i) {
            measure(
                "delete a theme (durable)", [&] { w.Liste->setText(wording(i)); },
                [&] { program.editing().deletePressed(Qt::RightButton); });
        }
        for (int i = 0; i < changes; ++i) {
            measure(
                "add a theme (durable)", [&] { w.Liste->setText(QString("Added %1").arg(i)); },
                [&] { program.editing().add(w.Liste->text()); });
        }
        for (int i = 0; i < changes; ++i) {
            measure(
                "rename a theme (durable)",
                [&] {
                    w.Liste->setText(QString("Added %1").arg(i));
                    program.selection().loadTypedWording();
                    w.Liste->setText(QString("Renamed %1").arg(i));
                },
                [&] { program.editing().modify(w.Liste->text()); });
        }
    }

    const QString base = dir.path() + "/note/";
    QDir().mkpath(base);
    const QByteArray big =
        QByteArray("One megabyte of note text, line after line.\r\n").repeated(23000).left(1 << 20);
    write(base + "big.bnt", big);
    qb::EditorControl editor;
    m.add("load a 1 MB note", [&] { editor.note().load(files, base + "big.bnt"); });
    m.add("floor: read 1 MB raw",
          [&] { benchmark::DoNotOptimize(qb::bench::readRaw(base + "big.bnt")); });
    // The plainest editor given the same bytes: read, decoded as UTF-8, set as its text.
    QPlainTextEdit bare;
    m.add("floor: bare QPlainTextEdit, 1 MB",
          [&] { bare.setPlainText(QString::fromUtf8(qb::bench::readRaw(base + "big.bnt"))); });
    // Taken in turns, so that whatever else the machine does meanwhile weighs on both alike.
    m.addInTurns(
        "save a 1 MB note (durable)", "floor: write 1 MB raw (durable)", [] {},
        [&] { editor.note().save(files, base + "big.bnt"); },
        [&] { qb::bench::durableWrite(base + "big.raw", big); });

    const int status = qb::bench::runAll(argc, argv);
    for (const int size : sizes) {
        const std::string n = " at " + std::to_string(size);
        m.ratio("start-up list fill" + n, "floor: read the list file raw" + n);
        m.ratio("load by wording" + n, "floor: read a 2 KB note raw" + n);
        for (const char* change :
             {"add a theme (durable)", "rename a theme (durable)", "delete a theme (durable)"}) {
            const ChangeTimes& c = times[change + n];
            const double p = median(c.program);
            const double f = median(c.floor);
            std::printf("%-40s median %10.3f ms   floor %-28s %10.3f ms   ratio %8.2f"
                        "   (processor time %.3f ms, floor %.3f ms)\n",
                        (change + n).c_str(), p, "its own file steps, raw", f, f > 0 ? p / f : 0.0,
                        median(c.programCpu), median(c.floorCpu));
        }
    }
    m.ratio("load a 1 MB note", "floor: bare QPlainTextEdit, 1 MB");
    m.ratio("save a 1 MB note (durable)", "floor: write 1 MB raw (durable)");
    return status;
}
