// Peak memory as the machine sees it: whole processes, each run from exec to its end, their peak
// resident size read when they end. The program shows its main window with a theme whose note is
// 1 MB of text lines, then with an empty theme, so that the note's own share shows; the floor is
// the one-label window of the start-up benchmark, which ends once painted, on the same platform in
// the same run. The goal: the program with the 1 MB note within 20 MB of the floor, in a folder of
// one theme and in a full folder of 32,767 themes.
//
// The bench runs itself as the program: started with --show-theme it shows a folder's one theme
// and ends once the note editor has painted it.
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "platform/clock/SystemClock.h"
#include "platform/sound/LazySound.h"
#include "platform/sound/SoundModule.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr char wording[] = "Large note";

QByteArray largeNote() {
    const QByteArray line = "Été comme hiver, la note n° 42 garde ses accents : à é è ù ç.\r\n";
    QByteArray bytes;
    while (bytes.size() < (1 << 20)) {
        bytes += line;
    }
    return bytes;
}

// Does something once the watched widget has been painted, when the painting is over.
class WhenPainted : public QObject {
public:
    explicit WhenPainted(std::function<void()> then) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            QTimer::singleShot(0, this, std::exchange(then_, {}));
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// A user who closes each dialog with its default answer as soon as it shows.
class DismissingDialogHost : public qb::DialogHost {
public:
    int exec(QDialog& dialog) override {
        WhenPainted shown([&dialog] { dialog.accept(); });
        dialog.installEventFilter(&shown);
        return dialog.exec();
    }
    void message(QWidget*, const QString&, qb::MessageIcon, const QString&) override {}
};

// The program as a user starts it, the splash dismissed as soon as it shows, showing the folder's
// theme of the given wording.
int showTheme(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString base = QString::fromLocal8Bit(argv[2]);
    const bool withNote = std::string_view(argv[3]) == "note";
    const QString shown = QString::fromLocal8Bit(argv[4]);
    qb::SystemClock clock;
    DismissingDialogHost dialogs;
    qb::SysCalls sys;
    qb::Files files(sys);
    qb::LazySound audio(QFileInfo(QUILLBOX_BINARY).absolutePath() + "/" + qb::soundModuleFile);
    qb::MainProgram program(qb::Services{clock, dialogs, files, &audio, &audio.codec()},
                            qb::Paths{QCoreApplication::applicationDirPath(), base});
    if (!program.start()) {
        std::fprintf(stderr, "bench_memory: the program did not start on %s\n", qPrintable(base));
        return 1;
    }
    program.window().Liste->setText(shown);
    program.selection().loadTypedWording();
    qb::EditorControl& editor = *program.window().Editor;
    if (!program.store().hasCurrent() || editor.document()->isEmpty() == withNote) {
        std::fprintf(stderr, "bench_memory: the theme of %s is not shown\n", qPrintable(base));
        return 1;
    }
    WhenPainted end([] { QCoreApplication::quit(); });
    editor.viewport()->installEventFilter(&end);
    return app.exec();
}

double megabytes(long kilobytes) {
    return double(kilobytes) / 1024;
}

// The peak resident size of a whole run of a program, in MB; nothing when it failed or had not
// ended after a minute. A run starts as a forked copy of the bench, whose pages the peak counts
// too (fork copies the written ones only); without a command the copy ends at once, which tells
// what every run counts of the bench's.
std::optional<double> peak(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!command.empty()) {
            execve(argv[0], argv.data(), environ);
        }
        _exit(command.empty() ? 0 : 127);
    }
    if (pid < 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    for (int waited = 0; wait4(pid, &status, WNOHANG, &usage) == 0; waited += 10) {
        if (waited >= 60000) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return std::nullopt;
        }
        usleep(10000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return megabytes(usage.ru_maxrss);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int measure() {
    qb::bench::headless();
    QTemporaryDir dir;
    // Both sides get a runtime directory, which Qt otherwise warns about on every start.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    }
    const QString noteBase = dir.path() + "/note/quillbox/";
    const QString emptyBase = dir.path() + "/empty/quillbox/";
    qb::bench::writeOneThemeFolder(noteBase, wording, largeNote());
    // An empty note file is what adding a theme leaves.
    qb::bench::writeOneThemeFolder(emptyBase, wording, {});
    // A full folder whose first theme has the 1 MB note.
    const QString fullBase = dir.path() + "/full/quillbox/";
    const int fullCount = qb::bench::quick() ? 1000 : qb::bench::fullFolderCount;
    qb::bench::writeThemesFolder(fullBase, fullCount, &qb::bench::fullFolderWording);
    qb::bench::write(fullBase + "nt1.bnt", largeNote());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto shows = [&self](const QString& base, const char* note, const QString& theme) {
        return std::vector<std::string>{self, "--show-theme", QFile::encodeName(base).toStdString(),
                                        note, theme.toStdString()};
    };
    const std::vector<std::string> noteShown = shows(noteBase, "note", wording);
    const std::vector<std::string> emptyShown = shows(emptyBase, "empty", wording);
    const std::vector<std::string> fullShown =
        shows(fullBase, "note", qb::bench::fullFolderWording(0));
    const std::vector<std::string> floor = {QUILLBOX_FLOORS_DIR "/floor_OneLabelWindow",
                                            "--end-when-painted"};
    const int runs = qb::bench::quick() ? 1 : 7;
    std::vector<double> note, empty, full, plain;
    for (int i = 0; i < runs; ++i) {
        // Taken in turns, so that whatever else the machine does weighs on all alike.
        const std::optional<double> n = peak(noteShown);
        const std::optional<double> e = peak(emptyShown);
        const std::optional<double> u = peak(fullShown);
        const std::optional<double> f = peak(floor);
        if (!n || !e || !u || !f) {
            std::fprintf(stderr, "bench_memory: a run did not end well\n");
            return 1;
        }
        note.push_back(*n);
        empty.push_back(*e);
        full.push_back(*u);
        plain.push_back(*f);
    }
    const std::optional<double> copy = peak({});
    if (!copy || std::min({*std::min_element(note.begin(), note.end()),
                           *std::min_element(empty.begin(), empty.end()),
                           *std::min_element(full.begin(), full.end()),
                           *std::min_element(plain.begin(), plain.end())}) <= *copy) {
        std::fprintf(stderr, "bench_memory: a run stayed within the bench's own pages\n");
        return 1;
    }
    const double f = median(plain);
    const double n = median(note);
    const double e = median(empty);
    const double u = median(full);
    std::printf("%-40s median %10.1f MB   floor %-28s %10.1f MB   difference %+8.1f MB\n",
                "peak memory, a 1 MB note shown", n, "one-label window", f, n - f);
    std::printf("%-40s median %10.1f MB   floor %-28s %10.1f MB   difference %+8.1f MB\n",
                "peak memory, an empty theme shown", e, "one-label window", f, e - f);
    std::printf("%-40s median %10.1f MB   floor %-28s %10.1f MB   difference %+8.1f MB\n",
                ("peak memory, " + std::to_string(fullCount) + " themes, 1 MB note").c_str(), u,
                "one-label window", f, u - f);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == "--show-theme") {
        Q_INIT_RESOURCE(resources);
        return showTheme(argc, argv);
    }
    return measure();
}
