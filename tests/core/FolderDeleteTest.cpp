#include "core/FolderDelete.h"
#include "core/ProgramState.h"
#include "core/Recovery.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

// Two folders side by side: "Old", to be deleted, with notes 5 and 7 (7 with a vocal comment and
// a journal beside its database), and "Keep", with note 9 and its vocal comment.
class FolderDeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.baseDir = data.base();
        data.writeRegistry("Keep", "9");
        makeOld();
        data.writeThemeFolder("Keep", {{"Nine", "", 9, "note 9"}});
        data.write("nt9.wav", "RIFF");
        keep = everything().filter(QRegularExpression("^(Keep|nt9|quillbox)"));
    }

    void makeOld() const {
        data.writeThemeFolder("Old", {{"Five", "", 5, "note 5"}, {"Seven", "", 7, "note 7"}});
        data.write("nt7.wav", "RIFF");
        data.write("Old.mdb-journal", "");
    }

    QStringList everything() const {
        return QDir(data.base()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList oldFiles() const {
        QStringList names = everything();
        names.removeIf([this](const QString& name) { return keep.contains(name); });
        return names;
    }

    DataDir data;
    FailingSysCalls sys;
    Files files{sys};
    ProgramState state;
    QStringList keep;
};

TEST_F(FolderDeleteTest, TakesEveryFileOfTheFolderAndNothingElse) {
    EXPECT_EQ(oldFiles(), QStringList({"Old.dat", "Old.ldb", "Old.mdb", "Old.mdb-journal",
                                       "Old.org", "nt5.bnt", "nt7.bnt", "nt7.wav"}));
    const FolderDelete::Outcome outcome = FolderDelete(files, data.base()).run("Old");
    EXPECT_EQ(outcome.stoppedAt, std::nullopt);
    EXPECT_FALSE(outcome.markerUnconfirmed);
    EXPECT_TRUE(oldFiles().isEmpty()) << oldFiles().join(' ').toStdString();
    EXPECT_EQ(everything(), keep);
}

// Whatever call of the delete fails, the folder is either whole, list and every note in place, or
// out of reach with its list gone; and the next start takes away what is left of it.
TEST_F(FolderDeleteTest, AnInterruptedDeleteLeavesTheFolderWholeOrGoneAndIsFinishedAtStart) {
    const QStringList whole = oldFiles();
    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        sys.failCall(n);
        const FolderDelete::Outcome outcome = FolderDelete(files, data.base()).run("Old");
        const std::optional<QString>& failed = outcome.stoppedAt;
        const bool reached = sys.failed().has_value();
        sys.failCall(0);
        if (!reached) {
            EXPECT_EQ(failed, std::nullopt);
            break;
        }
        // Either the delete stopped there, or it went on past a file the disk did not confirm
        // gone; both are told.
        failures += failed || outcome.deleteUnconfirmed ? 1 : 0;
        const QStringList left = oldFiles();
        if (left.contains("Old.dat")) {
            EXPECT_EQ(left, whole);
        } else {
            // Out of reach; only the last step, the marker's own delete, leaves nothing to mark.
            EXPECT_TRUE(left.isEmpty() || left.contains("Old.del")) << left.join(' ').toStdString();
        }
        Recovery(state, files).folderDeletes();
        EXPECT_EQ(oldFiles(), left.contains("Old.dat") ? whole : QStringList())
            << oldFiles().join(' ').toStdString();
        EXPECT_EQ(everything().filter(QRegularExpression("^(Keep|nt9|quillbox)")), keep);
        // Back to the folder as it was, for the next failing call.
        if (!left.contains("Old.dat")) {
            makeOld();
        }
        ASSERT_LT(n, 200);
    }
    EXPECT_GT(failures, 20);
    EXPECT_TRUE(oldFiles().isEmpty());
    EXPECT_EQ(everything(), keep);
}

TEST_F(FolderDeleteTest, AMarkerBesideAListOrOfAnotherNameIsLeftAlone) {
    // A theme list beside the marker means the folder can be opened: it is not deleted.
    data.write("Keep.del", " 1\r\nNine\r\n");
    // Names no folder can have are no marker of ours.
    data.write("waytoolongname.del", "");
    data.write("transit.del", "");
    data.write("transit.org", data.read("Keep.org"));
    const QStringList before = everything();
    Recovery(state, files).folderDeletes();
    EXPECT_EQ(everything(), before);
}

} // namespace
} // namespace qb::test
