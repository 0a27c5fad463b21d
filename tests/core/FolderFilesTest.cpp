/*
 * Checks that creating a folder either completes or leaves nothing behind, whichever system call
 * fails, and that the next start settles what an interruption left. The fixture installs the
 * shipped files and makes "notes" the current folder; the tests then create "Fresh" or lay out its
 * files by hand beside a marker, Fresh.new. A restart is played with a new state that reads the
 * registry and passes it to finishInterrupted. The folder's files on disk and the registry's first
 * line are then compared with the expected outcome.
 */
#include "core/FolderFiles.h"

#include "core/Installation.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "platform/storage/Files.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

// In name order, because freshFiles sorts by name and the two lists are compared directly. The
// marker Fresh.new is left out on purpose.
const QStringList wholeFolder = {"Fresh.dat", "Fresh.ldb", "Fresh.mdb", "Fresh.org"};

class FolderFilesTest : public ::testing::Test {
protected:
    FolderFilesTest() {
        state.baseDir = data.base();
        // Has to run before writeRegistry: with a quillbox.dat already in the directory the
        // installation would leave it alone, and the template files that a create copies would be
        // missing.
        EXPECT_TRUE(installShippedFiles(state, files));
        data.writeFolder("notes", {"Apple"});
        data.write("notes.mdb", "db");
        data.write("notes.ldb", {});
        data.writeRegistry("notes", "12");
    }

    // The files of the folder being made, marker included.
    QStringList freshFiles() const {
        return QDir(data.base()).entryList({"Fresh.*"}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    // What a start finds: the registry read, then interrupted creates taken up.
    void restart() {
        // A new state carries nothing over from the create. The registry is read first because
        // finishInterrupted needs to know which folder is current to choose between finishing and
        // removing.
        ProgramState restarted;
        restarted.baseDir = data.base();
        ASSERT_TRUE(Registry(restarted, files).read());
        FolderFiles::finishInterrupted(restarted, files, files.names(data.base()));
        current = restarted.currentFolder;
    }

    DataDir data;
    FailingSysCalls sys;
    Files files{sys};
    ProgramState state;
    QString current;
};

TEST_F(FolderFilesTest, ACreateLeavesTheFolderWholeAndCurrentAndNoMarker) {
    ASSERT_TRUE(Registry(state, files).read());
    ASSERT_TRUE(FolderFiles::create("Fresh", state, files));
    EXPECT_EQ(state.currentFolder, "Fresh");
    EXPECT_EQ(freshFiles(), wholeFolder);
    EXPECT_EQ(data.read("Fresh.dat"), "0\r\n");
    EXPECT_EQ(data.read("quillbox.dat"), "Fresh\r\n12\r\n\r\n\r\n");
}

// Whichever call fails, the folder is made and current, or absent with the folder before still
// current, in the program and after a restart.
TEST_F(FolderFilesTest, AFailureAtAnyCallLeavesTheFolderWholeOrAbsent) {
    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        for (const QString& name : freshFiles()) {
            QFile::remove(data.path(name));
        }
        data.writeRegistry("notes", "12");
        // Brings the state back to "notes" as well as the file, since a round may have made the
        // folder in spite of a failing call.
        ASSERT_TRUE(Registry(state, files).read());
        sys.failCall(n);
        const bool made = FolderFiles::create("Fresh", state, files);
        // Read before failCall(0) disarms the failure; it tells whether the round reached call n
        // at all, and the loop ends when it did not.
        const bool failed = sys.failed().has_value();
        sys.failCall(0);
        EXPECT_EQ(made, state.currentFolder == "Fresh");
        if (made) {
            // A marker may stay until the next start.
            QStringList left = freshFiles();
            left.removeOne("Fresh.new");
            EXPECT_EQ(left, wholeFolder);
        } else {
            EXPECT_TRUE(freshFiles().isEmpty()) << freshFiles().join(' ').toStdString();
            EXPECT_EQ(data.read("quillbox.dat"), "notes\r\n12\r\n\r\n\r\n");
        }
        restart();
        EXPECT_EQ(freshFiles(), made ? wholeFolder : QStringList());
        EXPECT_EQ(current, made ? "Fresh" : "notes");
        if (!failed) {
            EXPECT_TRUE(made);
            break;
        }
        failures += made ? 0 : 1;
    }
    // Guards against a loop that proves nothing: more than five of the failing calls must have
    // ended with no folder made.
    EXPECT_GT(failures, 5);
}

// What an interruption can leave, and what the next start makes of it.
TEST_F(FolderFilesTest, AStartFinishesTheFolderTheRegistryNamesAndTakesAwayAnyOther) {
    const QByteArray marker = "Fresh.org\r\nFresh.mdb\r\nFresh.ldb\r\nFresh.dat\r\n";
    struct Case {
        const char* left;
        QStringList files;   // beside the marker
        const char* current; // what the registry names
        QStringList after;
    };
    // Two things decide the outcome: whether Fresh.dat is there and whether the registry names
    // Fresh. With the three copies but no Fresh.dat, the folder is removed if the registry says
    // "notes" and completed if it says "Fresh". With Fresh.dat present it is kept even when
    // "notes" is current. In each case the marker goes.
    const Case cases[] = {
        {"the marker alone", {}, "notes", {}},
        {"two copies", {"Fresh.org", "Fresh.mdb"}, "notes", {}},
        {"every copy", {"Fresh.org", "Fresh.mdb", "Fresh.ldb"}, "notes", {}},
        {"every copy, named by the registry",
         {"Fresh.org", "Fresh.mdb", "Fresh.ldb"},
         "Fresh",
         wholeFolder},
        {"the whole folder",
         {"Fresh.org", "Fresh.mdb", "Fresh.ldb", "Fresh.dat"},
         "Fresh",
         wholeFolder},
        {"a whole folder another one has since replaced as current",
         {"Fresh.org", "Fresh.mdb", "Fresh.ldb", "Fresh.dat"},
         "notes",
         wholeFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        for (const QString& name : freshFiles()) {
            QFile::remove(data.path(name));
        }
        data.write("Fresh.new", marker);
        for (const QString& name : c.files) {
            // Fresh.dat gets real content because it is compared below; for the other files it is
            // enough that they exist.
            data.write(name, name == "Fresh.dat" ? "0\r\n" : "x");
        }
        data.writeRegistry(c.current, "12");
        restart();
        EXPECT_EQ(freshFiles(), c.after);
        EXPECT_EQ(current, c.current);
        if (c.after.contains("Fresh.dat")) {
            EXPECT_EQ(data.read("Fresh.dat"), "0\r\n");
        }
    }
}

TEST_F(FolderFilesTest, AStartTakesAwayOnlyWhatTheCreateMade) {
    // The appearance file was there before the create; a marker naming other files is not
    // followed.
    data.write("Fresh.org", "mine");
    data.write("Fresh.mdb", "made");
    data.write("Fresh.new", "Fresh.mdb\r\nnotes.dat\r\nquillbox.dat\r\n../notes.mdb\r\n");
    restart();
    EXPECT_EQ(freshFiles(), QStringList({"Fresh.org"}));
    EXPECT_EQ(data.read("Fresh.org"), "mine");
    EXPECT_TRUE(data.exists("notes.dat"));
    EXPECT_TRUE(data.exists("notes.mdb"));
    EXPECT_TRUE(data.exists("quillbox.dat"));
}

} // namespace
} // namespace qb::test
