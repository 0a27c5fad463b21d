/*
 * Checks the first installation into a data directory, and that a folder can be created from what
 * it installed. The presence of quillbox.dat decides: without it the shipped files are written,
 * with it the directory is left as it is. Creating a folder copies the installed quillbox files,
 * so the installation and the reading of the registry come first.
 */
#include "core/Installation.h"
#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "tests/support/DataDir.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

class InstallationTest : public ::testing::Test {
protected:
    InstallationTest() { state.baseDir = data.base(); }
    DataDir data;
    SysCalls sys;
    Files files{sys};
    ProgramState state;
};

TEST_F(InstallationTest, AnEmptyDataDirectoryReceivesTheShippedFiles) {
    ASSERT_TRUE(installShippedFiles(state, files));
    EXPECT_EQ(data.read("quillbox.dat"), "quillbox\r\n0\r\n\r\n\r\n");
    EXPECT_EQ(data.read("quillbox.org"), DataDir::designAppearance());
    EXPECT_TRUE(data.exists("quillbox.mdb"));
    EXPECT_TRUE(data.exists("quillbox.ldb"));
    Database db;
    ASSERT_TRUE(db.open(data.path("quillbox.mdb")));
}

TEST_F(InstallationTest, AMissingDataDirectoryIsMade) {
    // The fixture starts with an existing directory, so it has to be removed to reach this case.
    QDir(data.base()).removeRecursively();
    ASSERT_TRUE(installShippedFiles(state, files));
    EXPECT_TRUE(data.exists("quillbox.dat"));
}

TEST_F(InstallationTest, ADirectoryInUseIsLeftAlone) {
    data.write("quillbox.dat", "mine\r\n9\r\n\r\n\r\n");
    ASSERT_TRUE(installShippedFiles(state, files));
    EXPECT_EQ(data.read("quillbox.dat"), "mine\r\n9\r\n\r\n\r\n");
    // With a registry in place, the other shipped files are not filled in either, even though they
    // are missing.
    EXPECT_FALSE(data.exists("quillbox.org"));
}

TEST_F(InstallationTest, CreatingAFolderMakesItsFilesAndRecordsIt) {
    ASSERT_TRUE(installShippedFiles(state, files));
    Registry registry(state, files);
    ASSERT_TRUE(registry.read());
    ASSERT_TRUE(FolderFiles::create("Mynotes", state, files));
    EXPECT_EQ(state.currentFolder, "Mynotes");
    EXPECT_EQ(data.read("Mynotes.dat"), "0\r\n");
    EXPECT_EQ(data.read("Mynotes.org"), data.read("quillbox.org"));
    EXPECT_EQ(data.read("Mynotes.mdb"), data.read("quillbox.mdb"));
    EXPECT_TRUE(data.exists("Mynotes.ldb"));
    EXPECT_EQ(data.read("quillbox.dat"), "Mynotes\r\n0\r\n\r\n\r\n");
}

} // namespace
} // namespace qb::test
