/*
 * Checks who gets the lock file, and when it is free again, as seen through
 * SingleInstance::acquire. Rivals are either a second object in this process or a shell command
 * holding a flock on the same path. Each test has its own temporary directory, so no lock carries
 * over between tests.
 */
#include "platform/storage/SingleInstance.h"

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

    // Another program holding the lock on the lock file, as a running copy of this one does, until
    // it ends.
    void startHolder(QProcess& holder) {
        // "held" is printed only once flock has the lock. The last exec puts sleep in the shell's
        // place, so killing the process closes descriptor 9; a sleep run as a child would live on
        // with the lock.
        holder.start("sh", {"-c", "exec 9>>\"$1\" && flock -x 9 && echo held && exec sleep 300",
                            "sh", lockPath()});
        ASSERT_TRUE(holder.waitForStarted());
        // Ends on a full line, or when the process stops or ten seconds pass without output; the
        // check below then fails.
        while (!holder.canReadLine() && holder.waitForReadyRead(10000)) {
        }
        ASSERT_EQ(holder.readLine(), QByteArray("held\n"));
    }

    QTemporaryDir dir_;
};

TEST_F(SingleInstanceTest, ASecondInstanceFailsWhileTheFirstLives) {
    auto first = std::make_unique<SingleInstance>(lockPath());
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(first->acquire());
    EXPECT_TRUE(QFile::exists(lockPath()));

    SingleInstance second(lockPath());
    EXPECT_FALSE(second.acquire());

    first.reset();
    EXPECT_FALSE(QFile::exists(lockPath()));
    EXPECT_TRUE(second.acquire());
    EXPECT_TRUE(QFile::exists(lockPath()));
}

TEST_F(SingleInstanceTest, ALockHeldByAnotherRunningProgramIsRespectedUntilItIsKilled) {
    QProcess other;
    startHolder(other);
    SingleInstance instance(lockPath());
    EXPECT_FALSE(instance.acquire());

    // Killed, it leaves its lock file behind, and the lock goes with it.
    other.kill();
    // The lock is released when the process ends, so its end is awaited before the next acquire.
    other.waitForFinished();
    ASSERT_TRUE(QFile::exists(lockPath()));
    EXPECT_TRUE(instance.acquire());
    EXPECT_FALSE(SingleInstance(lockPath()).acquire());
}

TEST_F(SingleInstanceTest, ALockFileLeftBehindIsTakenOverWhateverItHolds) {
    // The instance goes at the end of each round, so the second round starts with the lock free.
    for (const QByteArray& left : {QByteArray(), QByteArray("12345\nquillbox\nhost\n")}) {
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(left);
        file.close();
        SingleInstance instance(lockPath());
        EXPECT_TRUE(instance.acquire());
    }
}

TEST_F(SingleInstanceTest, ALockInADirectoryThatCannotBeWrittenFails) {
    SingleInstance instance(dir_.filePath("missing/quillbox.lock"));
    EXPECT_FALSE(instance.acquire());
}

} // namespace
} // namespace qb
