// Printing every theme of a 1,000-theme folder to PDF, next to the time QPrinter alone takes to
// paint the same paragraphs on the same pages; and the import of a 1 MB file, next to a raw
// durable copy of it (read, write, fsync, rename, fsync of the directory).
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "bench/PlainPrinting.h"
#include "output/NoteOutput.h"
#include "output/PrintCommand.h"
#include "output/TextImport.h"
#include "platform/clock/ManualClock.h"
#include "platform/printing/PrintControl.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/ThemeSelection.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using qb::bench::write;

constexpr int themeCount = 1000;

// Zero-padded to four digits, so wording(7) gives "Theme number 0007" and alphabetical order
// matches numerical order for all 1,000 themes.
QString wording(int i) {
    return QString("Theme number %1").arg(i, 4, 10, QChar('0'));
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    // Comes before QApplication, whose constructor picks the platform plugin.
    qb::bench::headless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.path() + "/quillbox/";
    qb::bench::writeThemesFolder(base, themeCount, &wording);

    qb::ManualClock clock;
    qb::bench::AcceptingDialogHost dialogs;
    qb::SysCalls sys;
    qb::Files files(sys);
    qb::bench::Medians m;

    qb::MainProgram program(qb::Services{clock, dialogs, files},
                            qb::Paths{QCoreApplication::applicationDirPath(), base});
    // Set before anything prints, so that the output goes to files under the temporary directory.
    program.printer().usePdfDirectory(dir.path() + "/printed");
    program.start();
    qb::Feuille& w = program.window();
    w.Liste->setText(wording(0));
    program.selection().loadChosenEntry(0);
    qb::PrintCommand& printing = program.output().printing();

    // Filled by the printing runs through the reference capture and read after runAll for the
    // pages per second.
    int pages = 0;
    constexpr int printRuns = 3;
    m.add(
        "print all 1,000 themes to PDF",
        [&] {
            // The -1 goes with printing all themes; bench_printlarge passes 0 there to print one.
            printing.print({1, 1, -1}, printing.edited());
            pages = int(program.printer().documents().value(0).pages.size());
        },
        printRuns);
    m.add(
        "floor: QPrinter paints the same pages",
        [&] {
            // Paints the document that the printing benchmark left in the printer, so it has to be
            // registered after that one.
            qb::bench::paintPlainly(program.printer().documents().value(0),
                                    dir.path() + "/plain.pdf");
        },
        printRuns);

    // The line is 49 bytes, so 22,000 of them make 1,078,000, which left() cuts to 1,048,576:
    // 21,399 whole lines and the first 25 bytes of another.
    const QByteArray big = QByteArray("One megabyte of imported text, line after line.\r\n")
                               .repeated(22000)
                               .left(1 << 20);
    write(dir.path() + "/big.txt", big);
    // Done while the benchmarks are being registered, so the second theme is already the current
    // one when runAll starts, for the printing too.
    w.Liste->setText(wording(1));
    program.selection().loadChosenEntry(1);
    m.add("import a 1 MB file",
          [&] { program.output().textImport().replaceNote(dir.path() + "/big.txt", *w.Editor); });
    m.add("floor: raw durable copy of 1 MB", [&] {
        // The source is read again in each run, because the import has to read it too.
        qb::bench::durableWrite(base + "copy.raw", qb::bench::readRaw(dir.path() + "/big.txt"));
    });

    const int status = qb::bench::runAll(argc, argv);
    m.ratio("print all 1,000 themes to PDF", "floor: QPrinter paints the same pages");
    const double printMs = m.median("print all 1,000 themes to PDF");
    const double floorMs = m.median("floor: QPrinter paints the same pages");
    // Medians are in milliseconds, hence the factor 1000: 500 pages in 250 ms print as 2000
    // pages/s. A median of 0 gives 0 instead of a division by zero.
    std::printf("%d pages: %.0f pages/s printed, %.0f pages/s painted by QPrinter alone\n", pages,
                printMs > 0 ? pages / printMs * 1000 : 0.0,
                floorMs > 0 ? pages / floorMs * 1000 : 0.0);
    m.ratio("import a 1 MB file", "floor: raw durable copy of 1 MB");
    return status;
}
