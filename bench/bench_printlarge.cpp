// Printing one theme whose note is 1 MB, 16 MiB and 64 MiB of ordinary lines to PDF, next to the
// time QPrinter alone takes to paint the same blocks on the same pages. Beside the times: the
// longest stretch during which the window's event loop did not run (a zero timer that fires
// whenever it does), and how far the peak resident memory rose above what it was before printing.
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "bench/PlainPrinting.h"
#include "output/NoteOutput.h"
#include "output/PrintCommand.h"
#include "platform/clock/ManualClock.h"
#include "platform/printing/PrintControl.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/text/NoteText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/ThemeSelection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// About 61 bytes a line, as prose typed into a note.
QByteArray noteOf(qsizetype bytes) {
    QByteArray note;
    note.reserve(bytes + 64);
    for (int n = 1; note.size() < bytes; ++n) {
        note += QByteArray("Line ") + QByteArray::number(n).rightJustified(7, '0') +
                " of a long note, written as ordinary prose.\r\n";
    }
    note.truncate(bytes);
    return note;
}

// The resident memory's peak since the last reset, in MiB; the reset makes the current size the
// peak.
double peakMiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return 0;
}
void resetPeak() {
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

// The longest time between two turns of the event loop while it watches.
class StallProbe {
public:
    StallProbe() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
    }
    void start() {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    double stop() {
        turn();
        timer_.stop();
        return longest_;
    }
    // Where the longest stall began, and how long the watch lasted.
    double longestAt() const { return longestAt_; }
    double watched() const { return last_; }

private:
    void turn() {
        const double now = double(clock_.nsecsElapsed()) / 1e6;
        if (now - last_ > longest_) {
            longest_ = now - last_;
            longestAt_ = last_;
        }
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0;
    double longest_ = 0;
    double longestAt_ = 0;
};

// One folder of one theme with a note of the given size, the program started on it and the theme
// current.
struct LargeTheme {
    explicit LargeTheme(qsizetype bytes) {
        const QString base = dir.path() + "/quillbox/";
        qb::bench::writeOneThemeFolder(base, "Large note", noteOf(bytes));
        program = std::make_unique<qb::MainProgram>(
            qb::Services{clock, dialogs, files},
            qb::Paths{QCoreApplication::applicationDirPath(), base});
        program->printer().usePdfDirectory(dir.path() + "/printed");
        program->start();
        program->window().Liste->setText("Large note");
        program->selection().loadTypedWording();
        // Read and decoded beforehand, as the editor would have done when loading it.
        if (program->window().Editor->note().tooLarge()) {
            const std::optional<QByteArray> file = files.read(base + "nt1.bnt");
            standIn = program->output().printing().edited();
            standIn->text = qb::notetext::decode(file.value_or(QByteArray())).text;
        }
    }
    // The note as the editor holds it, or, when the editor refused a note this large, as the
    // editor would hold it.
    qb::EditedNote edited() { return standIn ? *standIn : program->output().printing().edited(); }
    QTemporaryDir dir;
    qb::ManualClock clock;
    qb::bench::AcceptingDialogHost dialogs;
    qb::SysCalls sys;
    qb::Files files{sys};
    std::unique_ptr<qb::MainProgram> program;
    std::optional<qb::EditedNote> standIn;
};

struct Size {
    const char* name;
    qsizetype bytes;
    int runs;
};

struct Figures {
    double longestStall = 0;
    double stallAt = 0;
    double watched = 0;
    double floorStall = 0;
    double peakRise = 0;
    int pages = 0;
    bool fromEditor = false;
};

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    qb::bench::headless();
    QApplication app(argc, argv);
    // A quick run only shows that the benchmark works: the large notes would take it half a
    // minute.
    std::vector<Size> sizes = {{"1 MB", 1 << 20, 5}};
    if (!qb::bench::quick()) {
        sizes.push_back({"16 MiB", 16 << 20, 2});
        sizes.push_back({"64 MiB", qsizetype(64) << 20, 1});
    }

    qb::bench::Medians m;
    // One folder at a time: the larger notes would not leave room for the others.
    std::unique_ptr<LargeTheme> theme;
    std::map<std::string, Figures> figures;
    StallProbe probe;
    auto themeOf = [&](const Size& size) -> LargeTheme& {
        if (theme == nullptr ||
            QFileInfo(theme->dir.path() + "/quillbox/nt1.bnt").size() != size.bytes) {
            theme.reset();
            theme = std::make_unique<LargeTheme>(size.bytes);
        }
        return *theme;
    };
    for (const Size& size : sizes) {
        const std::string printing = std::string("print one theme, note of ") + size.name;
        const std::string floor = std::string("floor: QPrinter paints it, ") + size.name;
        m.add(
            printing,
            [&, size, printing] {
                LargeTheme& t = themeOf(size);
                Figures& f = figures[printing];
                resetPeak();
                const double before = peakMiB();
                probe.start();
                f.fromEditor = !t.program->window().Editor->note().tooLarge();
                t.program->output().printing().print({1, 1, 0}, t.edited());
                if (const double stall = probe.stop(); stall >= f.longestStall) {
                    f.longestStall = stall;
                    f.stallAt = probe.longestAt();
                    f.watched = probe.watched();
                }
                f.peakRise = std::max(f.peakRise, peakMiB() - before);
                f.pages = int(t.program->printer().documents().value(0).pages.size());
            },
            size.runs);
        m.add(
            floor,
            [&, size, printing] {
                LargeTheme& t = themeOf(size);
                probe.start();
                qb::bench::paintPlainly(t.program->printer().documents().value(0),
                                        t.dir.path() + "/plain.pdf");
                figures[printing].floorStall = std::max(figures[printing].floorStall, probe.stop());
            },
            size.runs);
    }

    const int status = qb::bench::runAll(argc, argv);
    theme.reset();
    for (const Size& size : sizes) {
        const std::string printing = std::string("print one theme, note of ") + size.name;
        const std::string floor = std::string("floor: QPrinter paints it, ") + size.name;
        m.ratio(printing, floor);
        const Figures& f = figures[printing];
        std::printf("  %s: %d pages; longest stall %.0f ms from %.0f ms of %.0f ms (floor %.0f "
                    "ms); peak memory +%.0f MiB; edited note taken %s\n",
                    size.name, f.pages, f.longestStall, f.stallAt, f.watched, f.floorStall,
                    f.peakRise,
                    f.fromEditor ? "from the editor" : "from the file (the editor refused it)");
    }
    return status;
}
