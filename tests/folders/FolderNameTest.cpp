#include "folders/FolderName.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "tests/support/DataDir.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

using Verdict = FolderName::Verdict;

struct Case {
    const char* name;
    Verdict verdict;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

// A data directory with the registry and one folder, "mynotes", written in lower case, and the
// marker of a folder create that stopped half-way, "halfmade".
class FolderNameTest : public ::testing::TestWithParam<Case> {
protected:
    FolderNameTest() {
        data.writeRegistry("mynotes");
        data.writeFolder("mynotes", {});
        data.write("halfmade.new", "halfmade.org\r\n");
    }
    DataDir data;
    SysCalls sys;
    Files files{sys};
};

TEST_P(FolderNameTest, GivesTheVerdictTheUserIsToldOf) {
    EXPECT_EQ(FolderName::check(QString::fromUtf8(GetParam().name), files, data.base()),
              GetParam().verdict)
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, FolderNameTest,
    ::testing::Values(
        // The reserved name is told as such, though its list file (the registry) exists.
        Case{"quillbox", Verdict::Reserved},
        // In another letter case it is refused because the registry stands under that name.
        Case{"QUILLBOX", Verdict::Unusable}, Case{"Quillbox", Verdict::Unusable},
        // Length is told before anything about the file: nine characters, unusable as well.
        Case{"quillbox1", Verdict::TooLong}, Case{"a/b\\c:d*e", Verdict::TooLong},
        Case{"abcdefghi", Verdict::TooLong}, Case{"abcdefgh", Verdict::Accepted},
        Case{"Notes", Verdict::Accepted}, Case{"a", Verdict::Accepted},
        // Eight letters, each of two bytes: characters count, not bytes.
        Case{"éèàùâêîô", Verdict::Accepted},
        // Existing folders are found whatever their letter case.
        Case{"mynotes", Verdict::Unusable}, Case{"MyNotes", Verdict::Unusable},
        Case{"MYNOTES", Verdict::Unusable},
        // A half-made folder holds its name until the next start has taken it away.
        Case{"halfmade", Verdict::Unusable}, Case{"HalfMade", Verdict::Unusable},
        // The backup of an appearance file would share its name with this folder's.
        Case{"transit", Verdict::Unusable}, Case{"Transit", Verdict::Unusable},
        // Names that are not one plain file name of the data directory.
        Case{" ", Verdict::Unusable}, Case{"   ", Verdict::Unusable},
        Case{" abc", Verdict::Unusable}, Case{"abc ", Verdict::Unusable},
        Case{".", Verdict::Unusable}, Case{"..", Verdict::Unusable},
        Case{"../x", Verdict::Unusable}, Case{"a/b", Verdict::Unusable},
        Case{"a\\b", Verdict::Unusable}, Case{"a:b", Verdict::Unusable},
        Case{"a*", Verdict::Unusable}, Case{"a?", Verdict::Unusable},
        Case{"a\"b", Verdict::Unusable}, Case{"a<b", Verdict::Unusable},
        Case{"a>b", Verdict::Unusable}, Case{"a|b", Verdict::Unusable},
        Case{"a\tb", Verdict::Unusable}, Case{"a\x7f", Verdict::Unusable},
        // Blanks inside, dots and commas are plain file name characters.
        Case{"my notes", Verdict::Accepted}, Case{"a.b", Verdict::Accepted},
        Case{"a,b", Verdict::Accepted}));

} // namespace
} // namespace qb::test
