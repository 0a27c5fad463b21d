// Showing a note as the user waits for it: whole processes, a fresh one for each run, timed from
// exec until the editor has been painted once, medians of several runs. The program's note editor
// loads the file (EditorControl::loadFile, through Files) and is shown; its floor is the faster of
// two bare editors given the same bytes in a program of their own, with default settings: a
// QPlainTextEdit given them decoded as UTF-8, and a QScintilla editor given them as they are
// (bench/floors). The notes are ordinary lines of about 70 characters, of 1 MB, 16 MiB and 64 MiB,
// the largest note the program takes (NoteDocument::maxFileBytes).
//
// Each run writes its own times when painted, from the start of main and from the start of
// reading the file, so that the share of starting a process shows beside the whole.
//
// The bench runs itself as the program: started with --show FILE it shows the file in the note
// editor and ends once painted.
#include "bench/BenchSupport.h"
#include "bench/ShownReport.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/EditorControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

int showNote(const QElapsedTimer& sinceMain, int argc, char** argv) {
    QApplication app(argc, argv);
    qb::EditorControl editor;
    editor.resize(800, 600);
    qb::SysCalls sys;
    const qb::Files files(sys);
    QElapsedTimer sinceRead;
    sinceRead.start();
    if (!editor.note().load(files, QFile::decodeName(argv[2]))) {
        std::fprintf(stderr, "bench_show: the note editor did not show %s\n", argv[2]);
        return 1;
    }
    qb::bench::ShownReport report(sinceMain, sinceRead);
    report.watch(*editor.viewport());
    editor.show();
    return app.exec();
}

// A note of ordinary numbered lines, at most the given size.
bool writeNote(const QString& path, qsizetype size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray chunk;
    qsizetype written = 0;
    for (int n = 1;; ++n) {
        const QByteArray line = "Line " + QByteArray::number(n).rightJustified(7, '0') +
                                " of the note, as it was typed: some words, a date, a café.\n";
        if (written + chunk.size() + line.size() > size) {
            break;
        }
        chunk += line;
        if (chunk.size() >= (1 << 20)) {
            written += file.write(chunk);
            chunk.clear();
        }
    }
    return file.write(chunk) == chunk.size();
}

struct Shown {
    double wall;      // from exec to painted, as this process saw it
    double sinceMain; // the run's own, from its main
    double sinceRead; // the run's own, from reading the file
};

// One whole run: its standard output is read until it reports, at most two minutes.
std::optional<Shown> run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) {
        return std::nullopt;
    }
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string line;
    std::optional<double> wall;
    while (!wall && clock.elapsed() < 120000) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, size_t(n));
        if (line.find('\n') != std::string::npos) {
            wall = double(clock.nsecsElapsed()) / 1e6;
        }
    }
    ::close(out[0]);
    if (!wall) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Shown shown{};
    if (!wall || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(line.c_str(), "%lf %lf", &shown.sinceMain, &shown.sinceRead) != 2) {
        return std::nullopt;
    }
    shown.wall = *wall;
    return shown;
}

struct Side {
    std::string name;
    std::vector<std::string> command;
    std::vector<double> wall;
    std::vector<double> sinceMain;
    std::vector<double> sinceRead;
    double median() const { return qb::bench::medianOf(wall); }
};

void printSide(const Side& s) {
    std::printf("  %-24s median %9.1f ms   in the process: %9.1f ms from main, %9.1f ms "
                "from the read\n",
                s.name.c_str(), s.median(), qb::bench::medianOf(s.sinceMain),
                qb::bench::medianOf(s.sinceRead));
}

void printRatio(const std::string& what, const Side& program, const Side& plain,
                const Side& scintilla) {
    const Side& faster = plain.median() <= scintilla.median() ? plain : scintilla;
    const double f = faster.median();
    std::printf("%-58s median %9.1f ms   floor %-24s %9.1f ms   ratio %6.2f\n", what.c_str(),
                program.median(), faster.name.c_str(), f, f > 0 ? program.median() / f : 0.0);
}

std::string mebibytes(qsizetype bytes) {
    return bytes == (1 << 20) ? "1 MB" : std::to_string(bytes >> 20) + " MiB";
}

int measure() {
    qb::bench::headless();
    QTemporaryDir dir;
    // Every run gets a runtime directory, which Qt otherwise warns about on every start.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    struct Size {
        qsizetype bytes;
        int runs;
    };
    const bool quick = qb::bench::quick();
    const std::vector<Size> sizes = {{1 << 20, quick ? 1 : 7},
                                     {qsizetype(16) << 20, quick ? 1 : 5},
                                     {qb::NoteDocument::maxFileBytes, quick ? 1 : 3}};
    std::vector<Side> programs, plains, scintillas;
    for (const Size& size : sizes) {
        const QString path = dir.path() + QString("/note%1.bnt").arg(size.bytes);
        if (!writeNote(path, size.bytes)) {
            std::fprintf(stderr, "bench_show: cannot write %s\n", qPrintable(path));
            return 1;
        }
        const std::string file = QFile::encodeName(path).toStdString();
        Side program{"note editor", {self, "--show", file}, {}, {}, {}};
        Side plain{"bare QPlainTextEdit",
                   {QUILLBOX_FLOORS_DIR "/floor_BarePlainTextEdit", file},
                   {},
                   {},
                   {}};
        Side scintilla{
            "bare QScintilla", {QUILLBOX_FLOORS_DIR "/floor_BareScintilla", file}, {}, {}, {}};
        for (int i = 0; i < size.runs; ++i) {
            // Taken in turns, so that whatever else the machine does weighs on all alike.
            for (Side* side : {&program, &plain, &scintilla}) {
                const std::optional<Shown> shown = run(side->command);
                if (!shown) {
                    std::fprintf(stderr, "bench_show: %s did not show %s\n", side->name.c_str(),
                                 file.c_str());
                    return 1;
                }
                side->wall.push_back(shown->wall);
                side->sinceMain.push_back(shown->sinceMain);
                side->sinceRead.push_back(shown->sinceRead);
            }
        }
        QFile::remove(path);
        programs.push_back(program);
        plains.push_back(plain);
        scintillas.push_back(scintilla);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string size = mebibytes(sizes[i].bytes);
        std::printf("show a %s note, exec to painted:\n", size.c_str());
        printSide(programs[i]);
        printSide(plains[i]);
        printSide(scintillas[i]);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        printRatio("show a " + mebibytes(sizes[i].bytes) + " note (whole process)", programs[i],
                   plains[i], scintillas[i]);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc == 3 && std::string_view(argv[1]) == "--show") {
        return showNote(sinceMain, argc, argv);
    }
    return measure();
}
