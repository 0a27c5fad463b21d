/*
 * Runs SingleInstance on real lock files in a temporary directory and checks when acquire() gets
 * the lock and whose process id the file then holds. The fixture forges locks of other programs,
 * and real child processes supply a living or a dead owner for them.
 */
#include "platform/storage/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <memory>

namespace qb {
namespace {

class SingleInstanceTest : public testing::Test {
protected:
    QString lockPath() const { return dir_.filePath("quillbox.lock"); }

    // A lock file as another program would leave it: the one this process writes, with the
    // owner's process id and program name put in its place.
    void writeLockOf(qint64 pid, const QString& program) {
        const QString sample = dir_.filePath("sample.lock");
        QByteArray contents;
        {
            // Held only within this block: leaving it unlocks and removes the sample. The lines
            // not replaced below still name this machine, which QLockFile needs before it looks up
            // the owner's process.
            QLockFile own(sample);
            ASSERT_TRUE(own.tryLock(0));
            QFile file(sample);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            contents = file.readAll();
        }
        QList<QByteArray> lines = contents.split('\n');
        ASSERT_GE(lines.size(), 3);
        lines[0] = QByteArray::number(pid);
        lines[1] = program.toUtf8();
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n'));
    }

    qint64 ownerInLockFile() const {
        qint64 pid = 0;
        QString host;
        QString program;
        QLockFile(lockPath()).getLockInfo(&pid, &host, &program);
        return pid;
    }

    QTemporaryDir dir_;
};

TEST_F(SingleInstanceTest, ASecondInstanceFailsWhileTheFirstLives) {
    auto first = std::make_unique<SingleInstance>(lockPath());
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(first->acquire());
    EXPECT_EQ(ownerInLockFile(), QCoreApplication::applicationPid());

    SingleInstance second(lockPath());
    EXPECT_FALSE(second.acquire());

    // Destroying the owner releases the lock, and the instance refused before gets it on a second
    // try.
    first.reset();
    EXPECT_FALSE(QFile::exists(lockPath()));
    EXPECT_TRUE(second.acquire());
}

TEST_F(SingleInstanceTest, ALockHeldByAnotherRunningProgramIsRespected) {
    QProcess other;
    other.start("sleep", {"300"});
    ASSERT_TRUE(other.waitForStarted());
    // The name has to be that of the running process: QLockFile takes a lock as stale when the id
    // now belongs to another program.
    writeLockOf(other.processId(), "sleep");

    SingleInstance instance(lockPath());
    EXPECT_FALSE(instance.acquire());
    EXPECT_EQ(ownerInLockFile(), other.processId());

    other.kill();
    other.waitForFinished();
}

TEST_F(SingleInstanceTest, ALockLeftByADeadProgramIsTakenOver) {
    QProcess crashed;
    crashed.start("true");
    ASSERT_TRUE(crashed.waitForStarted());
    // Read before the wait, as processId() is 0 once the process has ended. The wait also reaps
    // the child, so its id no longer counts as running.
    const qint64 deadPid = crashed.processId();
    ASSERT_TRUE(crashed.waitForFinished());
    writeLockOf(deadPid, "quillbox");

    SingleInstance instance(lockPath());
    EXPECT_TRUE(instance.acquire());
    EXPECT_EQ(ownerInLockFile(), QCoreApplication::applicationPid());
}

TEST_F(SingleInstanceTest, ALockInADirectoryThatCannotBeWrittenFails) {
    SingleInstance instance(dir_.filePath("missing/quillbox.lock"));
    EXPECT_FALSE(instance.acquire());
}

} // namespace
} // namespace qb
