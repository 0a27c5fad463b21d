#include "tests/support/PowerCutVfs.h"
#include "platform/storage/Files.h"
#include "tests/support/PowerCutSysCalls.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>

namespace qb {
namespace {

// SQLite's writes on the machine that loses power: what a restart finds of a commit, with the
// restart's own rollback of a journal that survived.
class PowerCutVfsTest : public testing::Test {
protected:
    // A database holding one row, on disk, and no journal.
    void makeDatabase() {
        QFile::remove(path);
        QFile::remove(path + "-journal");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE T (word TEXT); INSERT INTO T VALUES ('old')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    struct Commit {
        bool done; // the commit said it was done
        bool cut;  // the power went before the end
    };

    // Adds a row in one commit, the power cut at call n (0: after the commit), runs what follows
    // on the same machine and puts the directory back as a restart finds it.
    Commit addWithCutAt(int n, const char* synchronous, const std::function<void()>& then = {}) {
        power.watch(dir.path());
        power.cutAt(n);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        const QByteArray pragmas =
            QByteArray("PRAGMA journal_mode=DELETE; PRAGMA synchronous=") + synchronous;
        EXPECT_EQ(sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        const bool done = sqlite3_exec(db, "INSERT INTO T VALUES ('new')", nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
        if (then) {
            then();
        }
        const bool cut = power.cutReached();
        power.powerGoes();
        sqlite3_close(db);
        power.restoreDurable();
        return {done, cut};
    }

    // What the restart reads, after rolling back a journal it finds.
    QStringList words() {
        sqlite3* db = nullptr;
        QStringList found;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(
                      db, "SELECT word FROM T ORDER BY rowid",
                      [](void* out, int, char** values, char**) {
                          *static_cast<QStringList*>(out) << QString::fromUtf8(values[0]);
                          return 0;
                      },
                      &found, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        return found;
    }

    bool journalOnDisk() const { return QFile::exists(path + "-journal"); }

    QTemporaryDir dir;
    QString path = dir.filePath("F.mdb");
    PowerCutSysCalls power;
    PowerCutVfs vfs{power};
};

TEST_F(PowerCutVfsTest, ACommitJustDoneSurvivesTheCutWhenTheJournalsDeletionReachedTheDisk) {
    const struct {
        const char* what;
        const char* synchronous;
        // After the commit the program writes a file of its own, the power cut at this call of
        // its write (0: none); -1: it writes nothing.
        int writeCutAt;
        bool kept;
    } cases[] = {
        {"EXTRA syncs the directory after deleting the journal", "EXTRA", -1, true},
        {"FULL leaves the deleted journal to come back", "FULL", -1, false},
        {"FULL, then the program's write syncs the directory", "FULL", 0, true},
        // The new file is likely to get the deleted journal's inode.
        {"FULL, then a file of the program's synced and not yet named", "FULL", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeDatabase();
        Files files(power);
        const Commit commit = addWithCutAt(0, c.synchronous, [&] {
            if (c.writeCutAt >= 0) {
                power.cutAt(c.writeCutAt);
                EXPECT_EQ(files.replace(dir.filePath("list.dat"), "new"), c.writeCutAt == 0);
            }
        });
        EXPECT_TRUE(commit.done);
        EXPECT_EQ(journalOnDisk(), !c.kept);
        EXPECT_EQ(words(), c.kept ? QStringList({"old", "new"}) : QStringList({"old"}));
        EXPECT_FALSE(journalOnDisk());
    }
}

TEST_F(PowerCutVfsTest, ACutAtAnyCallOfACommitKeepsTheRowExactlyWhenTheCommitSaidDone) {
    int rolledBack = 0;
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE(n);
        makeDatabase();
        const Commit commit = addWithCutAt(n, "EXTRA");
        // A journal whose header never reached the disk is not hot and stays unplayed.
        const bool journalSurvived = journalOnDisk();
        EXPECT_EQ(words(), commit.done ? QStringList({"old", "new"}) : QStringList({"old"}));
        rolledBack += journalSurvived && !journalOnDisk() ? 1 : 0;
        if (!commit.cut) {
            EXPECT_TRUE(commit.done);
            EXPECT_GT(rolledBack, 0) << "some cut leaves a journal for the restart to roll back";
            return;
        }
    }
    FAIL() << "the commit never finished";
}

} // namespace
} // namespace qb
