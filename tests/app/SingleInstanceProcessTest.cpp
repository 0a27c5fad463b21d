#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QProcess* startProgram(const QString& dataHome, QObject* parent) {
    auto* p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(QUILLBOX_BINARY, {});
    return p;
}

// The real program, started twice by the same user: the second start ends at once, silently,
// while the first is still waiting at its splash window, listening for second starts.
TEST(SingleInstanceProcess, ASecondStartEndsAtOnceWhileTheFirstRuns) {
    QTemporaryDir home;
    QObject owner;
    QProcess* first = startProgram(home.path(), &owner);
    ASSERT_TRUE(first->waitForStarted(10000));
    // The first start holds the lock and has written its data directory before the splash.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(home.path() + "/quillbox/quillbox.dat") && waited.elapsed() < 20000) {
        first->waitForFinished(50);
    }
    ASSERT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(home.path() + "/quillbox.lock"));
    // Beside the lock, the socket a second start calls, in a directory of this user's alone.
    struct stat call {};
    ASSERT_EQ(::stat(QFile::encodeName(home.path() + "/quillbox.call").constData(), &call), 0);
    EXPECT_EQ(call.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(home.path() + "/quillbox.call/call").constData(), &call), 0);
    EXPECT_TRUE(S_ISSOCK(call.st_mode));

    QProcess* second = startProgram(home.path(), &owner);
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardOutput().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);

    first->kill();
    first->waitForFinished(10000);
}

} // namespace
