/*
 * Tests the answers to help and version options twice: by calling commandLineAnswer directly, and
 * by running the real program as a child process. The child's output is compared with the direct
 * answer, so the two cannot drift apart. A last test gives the program other arguments and waits
 * until its data file appears.
 */
#include "app/CommandLine.h"
#include "app/MainProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the program name in front, as argument 0 of a real command line. No null pointer follows
// the last argument, so only the count marks the end.
std::optional<std::string> answerTo(std::vector<const char*> args) {
    args.insert(args.begin(), "quillbox");
    return qb::commandLineAnswer(static_cast<int>(args.size()), args.data());
}

// The version said on the command line is the one the main window's caption shows.
std::string captionVersion() {
    const std::string caption = qb::MainProgram::captionPrefix;
    // Keeps what stands before the first " - ": a caption "Name 2 - text" would give "Name 2" and
    // a line break. Without a separator the whole caption is kept.
    return caption.substr(0, caption.find(" - ")) + "\n";
}

TEST(CommandLine, HelpAndVersionAreAnsweredAndEverythingElseIsIgnored) {
    const std::string help = answerTo({"--help"}).value_or("");
    EXPECT_EQ(help.rfind("Usage: quillbox", 0), 0u) << help;
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_EQ(answerTo({"-h"}), help);
    EXPECT_EQ(answerTo({"--version"}), captionVersion());

    struct Case {
        std::vector<const char*> args;
        std::optional<std::string> answer;
    };
    // An absent answer means a normal start. The third row gathers near misses, which must not
    // match. In the last three, unknown arguments are skipped and the first known option decides,
    // so "--version" before "--help" gives the version.
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{"notes.txt"}, std::nullopt},
        {{"--helpful", "-hv", "-v", "-help", "--Version", ""}, std::nullopt},
        {{"notes.txt", "--version"}, captionVersion()},
        {{"--version", "--help"}, captionVersion()},
        {{"-x", "-h", "--version"}, help},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerTo(c.args), c.answer) << (c.args.empty() ? "" : c.args.front());
    }
}

QProcessEnvironment withoutDisplay(const QString& dataHome) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The platform variable goes too: an inherited "offscreen" would let the program start without
    // a display and hide a needless start.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(name);
    }
    env.insert("XDG_DATA_HOME", dataHome);
    return env;
}

// The real program asked for its version or help where there is no display at all: it answers
// and ends at once, and never starts (nothing is written to the user's data).
TEST(CommandLine, TheProgramAnswersWithoutADisplayAndStartsNothing) {
    for (const char* option : {"--version", "--help", "-h"}) {
        QTemporaryDir home;
        QProcess program;
        program.setProcessEnvironment(withoutDisplay(home.path()));
        program.start(QUILLBOX_BINARY, {option});
        ASSERT_TRUE(program.waitForFinished(20000)) << option;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(program.exitCode(), 0) << option;
        const std::string out = program.readAllStandardOutput().toStdString();
        EXPECT_EQ(out, answerTo({option}).value_or("")) << option;
        EXPECT_TRUE(program.readAllStandardError().isEmpty()) << option;
        EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) << option;
    }
}

// Any other argument leaves the start as it is: the program starts and writes its data.
TEST(CommandLine, TheProgramStartsWhateverElseItIsGiven) {
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = withoutDisplay(home.path());
    // Replaces what withoutDisplay() removed, since this run must really start.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(QUILLBOX_BINARY, {"notes.txt", "--verbose"});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(home.path() + "/quillbox/quillbox.dat") && waited.elapsed() < 20000) {
        // Serves as a pause of up to 50 ms between looks at the file, and lets QProcess notice if
        // the child has ended.
        program.waitForFinished(50);
    }
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(home.path() + "/quillbox/quillbox.dat"));
    // Stopped and waited for before home is removed, so that the child no longer writes there.
    program.kill();
    program.waitForFinished(10000);
}

} // namespace
