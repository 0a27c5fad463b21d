/*
 * Checks how the registry file quillbox.dat is read into the program state and written back:
 * folder name, note counter, a line carried unchanged and the import directory, in that order. A
 * test writes the file's bytes, reads them, changes the state through the registry and compares
 * the bytes again. A refused name or a failed write must leave the earlier state in place. The
 * last test rewrites under the hidden name instead.
 */
#include "core/Registry.h"
#include "core/ProgramState.h"
#include "platform/storage/Files.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() { state.baseDir = data.base(); }
    DataDir data;
    FailingSysCalls sys;
    Files files{sys};
    ProgramState state;
    Registry registry{state, files};
};

TEST_F(RegistryTest, AllocatingANoteNumberChangesOnlyTheCounter) {
    // Line 3 is carried byte for byte, odd spacing, quotes and comma included.
    const QByteArray line3 = "  \"odd , value\"   ";
    data.write("quillbox.dat", "notes\r\n41\r\n" + line3 + "\r\n/home/me/texts\r\n");
    ASSERT_TRUE(registry.read());
    EXPECT_EQ(state.currentFolder, "notes");
    EXPECT_EQ(state.counter, 41);
    EXPECT_EQ(state.importDir, "/home/me/texts");
    ASSERT_TRUE(registry.allocateNoteNumber());
    EXPECT_EQ(state.counter, 42);
    EXPECT_EQ(data.read("quillbox.dat"), "notes\r\n42\r\n" + line3 + "\r\n/home/me/texts\r\n");
    EXPECT_FALSE(data.exists("quillbox.old"));
}

TEST_F(RegistryTest, ReadsLineFeedFilesAndQuotedNames) {
    data.write("quillbox.dat", "\"a,b\"\n5\n");
    ASSERT_TRUE(registry.read());
    EXPECT_EQ(state.currentFolder, "a,b");
    EXPECT_EQ(state.counter, 5);
    EXPECT_TRUE(state.carried.isEmpty());
    EXPECT_TRUE(state.importDir.isEmpty());
    ASSERT_TRUE(registry.rewrite());
    // The short file with bare line feeds comes back with four lines ending in CR LF. The name
    // keeps its quotes because of the comma in it.
    EXPECT_EQ(data.read("quillbox.dat"), "\"a,b\"\r\n5\r\n\r\n\r\n");
    ASSERT_TRUE(registry.read());
    EXPECT_EQ(state.currentFolder, "a,b");
}

// The folder a registry names is held to the rules of a typed name, so that a registry written by
// hand cannot point the program at files outside its directory; the reserved name of a first start
// is the one exception.
TEST_F(RegistryTest, AFolderNameThatATypedNameCouldNotBeIsNotRead) {
    // Eight characters are the limit: "my notes" just fits and "ninechars" is one too long. The
    // quoted " notes" is refused for its leading blank, which the quotes preserve.
    const struct {
        const char* folder;
        bool read;
    } cases[] = {
        {"quillbox", true},          {"QUILLBOX", true},    {"notes", true},    {"my notes", true},
        {"../../etc/passwd", false}, {"/etc/x", false},     {"..", false},      {"a/b", false},
        {"ninechars", false},        {"\" notes\"", false}, {"transit", false}, {"a\tb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        data.write("quillbox.dat", QByteArray(c.folder) + "\r\n4\r\n\r\n\r\n");
        // A recognisable value, so that a refused read can be seen to have left the state
        // untouched.
        state.currentFolder = "before";
        EXPECT_EQ(registry.read(), c.read);
        EXPECT_EQ(Registry::isValid(data.read("quillbox.dat")), c.read);
        EXPECT_EQ(state.currentFolder, c.read ? QString(c.folder) : QString("before"));
    }
}

TEST_F(RegistryTest, CounterBeyondSixteenBitsKeepsGrowing) {
    // 32767 is the largest signed 16-bit number, so the next one shows whether the counter is held
    // in something wider.
    data.write("quillbox.dat", "notes\r\n32767\r\n\r\n\r\n");
    ASSERT_TRUE(registry.read());
    ASSERT_TRUE(registry.allocateNoteNumber());
    EXPECT_EQ(state.counter, 32768);
    EXPECT_TRUE(data.read("quillbox.dat").startsWith("notes\r\n32768\r\n"));
}

TEST_F(RegistryTest, AFailedRewriteLeavesTheOldRegistryAndTheCounter) {
    const QByteArray before = "notes\r\n41\r\n\r\n\r\n";
    data.write("quillbox.dat", before);
    ASSERT_TRUE(registry.read());
    for (int n = 1;; ++n) {
        sys.failCall(n);
        const bool done = registry.allocateNoteNumber();
        sys.failCall(0);
        if (done) {
            break;
        }
        EXPECT_EQ(data.read("quillbox.dat"), before) << "failing call " << n;
        // The counter in memory may move only once the file is written; otherwise state and
        // registry would disagree about the next note number.
        EXPECT_EQ(state.counter, 41) << "failing call " << n;
        EXPECT_FALSE(data.exists("quillbox.old")) << "failing call " << n;
        ASSERT_LT(n, 100);
    }
    EXPECT_EQ(state.counter, 42);
}

TEST_F(RegistryTest, RewritesUnderTheHiddenNameWhileAFolderDialogIsOpen) {
    data.write("quillbox.tra", "notes\r\n3\r\n\r\n\r\n");
    state.currentFolder = "other";
    // Nothing has been read here, so the folder and the counter's text are set by hand; rewrite
    // takes both from the state.
    state.counterText = "3";
    ASSERT_TRUE(registry.rewrite(Registry::hiddenName));
    EXPECT_EQ(data.read("quillbox.tra"), "other\r\n3\r\n\r\n\r\n");
    EXPECT_FALSE(data.exists("quillbox.dat"));
}

} // namespace
} // namespace qb::test
