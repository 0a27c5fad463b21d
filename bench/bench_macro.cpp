// Opening the macro editor on a 1 MB note, next to the plainest way of showing the same bytes: a
// bare QPlainTextEdit that reads the file and is shown maximized. Only the opening is timed; the
// Exit that follows each opening (a durable write of the note) is not.
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "macro/MacroEditor.h"
#include "platform/clock/ManualClock.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/ThemeSelection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr qsizetype noteBytes = 1 << 20;

QByteArray largeNote() {
    const QByteArray line = "Été comme hiver, la note n° 42 garde ses accents : à é è ù ç.\r\n";
    QByteArray bytes;
    // Whole lines only, so the note ends at or just past 1,048,576 bytes and no accented letter is
    // cut in two.
    while (bytes.size() < noteBytes) {
        bytes += line;
    }
    return bytes;
}

// Runs of each case, in milliseconds, timed by hand around the part that counts.
std::map<std::string, std::vector<double>> samples;

// Registers a case whose callback returns its own time in milliseconds, so work after its last
// clock reading stays out of the result. The name and callback are copied into the lambda, which
// runs long after this call returns.
void addCase(const std::string& name, const std::function<double()>& once) {
    auto* b = benchmark::RegisterBenchmark(name.c_str(), [name, once](benchmark::State& state) {
        for (auto _ : state) {
            const double ms = once();
            samples[name].push_back(ms);
            // The library expects seconds: 250 ms is passed as 0.25.
            state.SetIterationTime(ms / 1000);
        }
    });
    b->UseManualTime()->Unit(benchmark::kMillisecond);
    if (qb::bench::quick()) {
        b->Iterations(1);
    } else {
        b->MinTime(1.0);
    }
}

// Sorts the stored samples in place and takes the upper middle one for an even count: 3, 4, 5, 9
// gives 5. A case that never ran gives 0.
double median(const std::string& name) {
    std::vector<double>& v = samples[name];
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    qb::bench::headless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.path() + "/quillbox/";
    QDir().mkpath(base);
    const QByteArray note = largeNote();
    qb::bench::writeOneThemeFolder(base, "Large note", note);

    qb::ManualClock clock;
    qb::bench::AcceptingDialogHost dialogs;
    qb::SysCalls sys;
    qb::Files files(sys);
    qb::MainProgram program(qb::Services{clock, dialogs, files},
                            qb::Paths{QCoreApplication::applicationDirPath(), base});
    if (!program.start()) {
        std::fprintf(stderr, "the program did not start on %s\n", qPrintable(base));
        return 1;
    }
    program.window().Liste->setText("Large note");
    // Works from the text set just above, so the order matters; the note must be current before
    // the macro editor opens on it.
    program.selection().loadTypedWording();

    const std::string opening = "macro/open a 1 MB note";
    const std::string floor = "macro/bare QPlainTextEdit, same file";
    addCase(opening, [&] {
        QElapsedTimer t;
        t.start();
        program.macroEditor().open();
        // Handles the events that opening left pending, so layout and painting count as well.
        QCoreApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        // Exit runs after the time is taken, and closes the editor so that the next run opens it
        // afresh. A failure is reported but doesn't stop the bench.
        if (program.macroEditor().window() == nullptr || !program.macroEditor().exit()) {
            std::fprintf(stderr, "the macro editor did not open and close\n");
        }
        // processEvents called outside an event loop doesn't carry out deferred deletions, so
        // objects released with deleteLater would pile up from run to run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    });
    addCase(floor, [&] {
        QElapsedTimer t;
        t.start();
        // Construction, reading, decoding and showing are all timed; destruction comes after the
        // clock is read.
        auto edit = std::make_unique<QPlainTextEdit>();
        QFile file(base + "nt1.bnt");
        if (file.open(QIODevice::ReadOnly)) {
            edit->setPlainText(QString::fromUtf8(file.readAll()));
        }
        edit->showMaximized();
        QCoreApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        edit.reset();
        return ms;
    });
    // The medians below exist only once this has run the cases.
    const int status = qb::bench::runAll(argc, argv);
    const double m = median(opening);
    const double f = median(floor);
    std::printf("%-40s median %10.3f ms   floor %-28s %10.3f ms   ratio %8.1f\n", opening.c_str(),
                m, floor.c_str(), f, f > 0 ? m / f : 0.0);
    return status;
}
