/*
 * Runs changes over a list of three entries and checks that the model, notes.dat and the backup
 * themes.old agree afterwards. A change that reaches finish() keeps the new list and drops the
 * backup; one destroyed without it puts the old list back, in memory and on disk. The inner blocks
 * of the tests matter for that reason: the undo runs in the destructor, so its outcome can only be
 * checked once the block has closed.
 */
#include "themes/ThemeListChange.h"

#include "core/ProgramState.h"
#include "platform/storage/Files.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "themes/ThemeList.h"

#include <gtest/gtest.h>

#include <functional>

namespace qb::test {
namespace {

// A change of the list with no window: the model, the list file and themes.old.
class ListChange : public ::testing::Test {
protected:
    void SetUp() override {
        data.writeFolder("notes", {"Apple", "Banana", "Cherry"});
        state.baseDir = data.base();
        state.currentFolder = "notes";
        list.assign({"Apple", "Banana", "Cherry"});
        before = data.read("notes.dat");
    }

    DataDir data;
    FailingSysCalls sys;
    // Built from sys, so it must be declared after it: members are constructed in the order of
    // their declaration.
    Files files{sys};
    ProgramState state;
    ThemeList list;
    QByteArray before;
};

TEST_F(ListChange, AFinishedChangeKeepsTheNewListAndDropsTheBackup) {
    {
        ThemeListChange change(list, files, state);
        ASSERT_TRUE(change.insert("Avocado"));
        // Avocado sorts after Apple at 0 and before Banana, hence row 1.
        EXPECT_EQ(change.position(), 1);
        // While it runs, the old list waits under its backup name.
        EXPECT_EQ(data.read("themes.old"), before);
        EXPECT_EQ(data.read("notes.dat"), " 4\r\nApple\r\nAvocado\r\nBanana\r\nCherry\r\n");
        change.finish();
    }
    EXPECT_FALSE(data.exists("themes.old"));
    EXPECT_EQ(data.read("notes.dat"), " 4\r\nApple\r\nAvocado\r\nBanana\r\nCherry\r\n");
    EXPECT_EQ(list.wordings(), QStringList({"Apple", "Avocado", "Banana", "Cherry"}));
}

TEST_F(ListChange, AChangeLeftUnfinishedUndoesItselfWhole) {
    const std::pair<const char*, std::function<bool(ThemeListChange&)>> cases[] = {
        {"insert", [](ThemeListChange& c) { return c.insert("Date"); }},
        {"remove", [](ThemeListChange& c) { return c.remove(0); }},
        {"rename", [](ThemeListChange& c) { return c.rename(2, "Aubergine"); }},
    };
    for (const auto& [name, apply] : cases) {
        SCOPED_TRACE(name);
        // Written anew for each case, since the undo of the case before has deleted it.
        data.write("nt9.bnt", {});
        {
            ThemeListChange change(list, files, state);
            ASSERT_TRUE(apply(change));
            EXPECT_NE(data.read("notes.dat"), before);
            // A file handed over here belongs to the change: left unfinished, it removes the file
            // along with the new list.
            change.madeFile(data.path("nt9.bnt"));
        }
        EXPECT_EQ(data.read("notes.dat"), before);
        EXPECT_FALSE(data.exists("themes.old"));
        EXPECT_FALSE(data.exists("nt9.bnt"));
        EXPECT_EQ(list.wordings(), QStringList({"Apple", "Banana", "Cherry"}));
    }
}

TEST_F(ListChange, AFailingFileCallAtAnyStepLeavesTheListWholeOldOrNew) {
    const QStringList old{"Apple", "Banana", "Cherry"};
    // Fails the first file call, then the second, and so on, until a rename ends without reaching
    // the failing one. The number of calls a rename makes need not be known here.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        sys.failCall(n);
        bool failedInWrite = false;
        {
            ThemeListChange change(list, files, state);
            const bool written = change.rename(0, "Zucchini");
            failedInWrite = sys.failed().has_value();
            sys.failCall(0); // the undo itself runs on sound calls
            if (written) {
                EXPECT_EQ(data.read("notes.dat"), " 3\r\nBanana\r\nCherry\r\nZucchini\r\n");
            } else {
                // A refused rename must have put everything back already, before the destructor
                // runs.
                EXPECT_EQ(data.read("notes.dat"), before);
                EXPECT_FALSE(data.exists("themes.old"));
                EXPECT_EQ(list.wordings(), old);
            }
        }
        // finish() is not called in either case, so even a rename that was written is gone by now.
        EXPECT_EQ(data.read("notes.dat"), before);
        EXPECT_FALSE(data.exists("themes.old"));
        EXPECT_EQ(list.wordings(), old);
        if (!failedInWrite) {
            break;
        }
    }
}

} // namespace
} // namespace qb::test
