#include "platform/storage/RecordJournal.h"
#include "platform/storage/Files.h"
#include "tests/support/FailingSysCalls.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RecordJournalTest : public ::testing::Test {
protected:
    QByteArray onDisk() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path = dir.filePath("run.jnl");
    FailingSysCalls sys;
    Files files{sys};
};

TEST_F(RecordJournalTest, RecordsReachTheDiskOnlyAtASyncAndComeBackInOrder) {
    RecordJournal journal(files, path);
    journal.append("one");
    journal.append("two");
    EXPECT_FALSE(QFile::exists(path));
    sys.failCall(0);
    ASSERT_TRUE(journal.sync());
    EXPECT_EQ(sys.calls(), 7); // open, fsync, the directory's open, fsync and close, write, fsync
    journal.append("three");
    ASSERT_TRUE(journal.sync());
    EXPECT_THAT(RecordJournal::records(onDisk()), ElementsAre("one", "two", "three"));
}

// Whatever part of the file a crash or a power cut left, what is read back is a prefix of what
// was appended since the last emptying: never a damaged record, never one of before.
TEST_F(RecordJournalTest, ATornDamagedOrStaleTailEndsTheRecords) {
    RecordJournal journal(files, path);
    for (const char* record : {"first", "second", "third"}) {
        journal.append(record);
        ASSERT_TRUE(journal.sync());
    }
    const QByteArray three = onDisk();
    for (qsizetype size = 0; size <= three.size(); ++size) {
        const QList<QByteArray> read = RecordJournal::records(three.left(size));
        const QList<QByteArray> all{"first", "second", "third"};
        EXPECT_EQ(read, all.mid(0, read.size())) << size;
        EXPECT_EQ(read.size() == 3, size == three.size()) << size;
    }
    for (qsizetype at = 0; at < three.size(); ++at) {
        QByteArray damaged = three;
        damaged[at] = char(damaged[at] ^ 0x01);
        EXPECT_LT(RecordJournal::records(damaged).size(), 3) << at;
    }
    // Zeros where a later write landed and an earlier one did not.
    QByteArray holed = three;
    holed.replace(three.size() / 2, 8, QByteArray(8, '\0'));
    EXPECT_LT(RecordJournal::records(holed).size(), 3);

    // An emptying whose truncation a power cut took back: the records of the new generation stand
    // over the old ones, which are not read.
    ASSERT_TRUE(journal.empty());
    EXPECT_THAT(RecordJournal::records(onDisk()), IsEmpty());
    journal.append("new");
    ASSERT_TRUE(journal.sync());
    const QByteArray fresh = onDisk();
    QByteArray overlaid = three;
    overlaid.replace(0, fresh.size(), fresh);
    EXPECT_THAT(RecordJournal::records(overlaid), ElementsAre("new"));
}

TEST_F(RecordJournalTest, WrittenInTheBackgroundTheRecordsAreTheSameAndAFailureIsToldAfter) {
    {
        RecordJournal journal(files, path);
        journal.writeInBackground();
        journal.append("one");
        EXPECT_TRUE(journal.sync());
        EXPECT_FALSE(journal.hasQueued());
        journal.append("two");
        EXPECT_TRUE(journal.sync());
    }
    EXPECT_THAT(RecordJournal::records(onDisk()), ElementsAre("one", "two"));
    RecordJournal journal(files, path);
    journal.writeInBackground();
    sys.failFirst(FailingSysCalls::Call::Write);
    journal.append("lost");
    EXPECT_TRUE(journal.sync());  // handed over
    ASSERT_TRUE(journal.empty()); // after the failed write
    journal.append("after");
    EXPECT_FALSE(journal.sync());
    EXPECT_TRUE(journal.remove());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(RecordJournalTest, AFailedSyncIsToldAndTheFileGoesWithRemove) {
    RecordJournal journal(files, path);
    journal.append("kept");
    ASSERT_TRUE(journal.sync());
    journal.append("lost");
    sys.failFirst(FailingSysCalls::Call::Fsync);
    EXPECT_FALSE(journal.sync());
    EXPECT_FALSE(journal.hasQueued());
    EXPECT_TRUE(journal.remove());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace qb
