#include "app/Feuille.h"
#include "tests/support/FormChecks.h"
#include "tests/support/ProgramFixture.h"

namespace qb::test {
namespace {

using MainWindowForm = ProgramFixture;

// Checked on a running folder, where the search panel, the theme commands and the vocal
// indicator hold what start-up put there.
TEST_F(MainWindowForm, EveryControlLiesInPlaceAndHasAName) {
    data.writeRegistry("notes");
    data.writeFolder("notes", {"one"});
    ASSERT_TRUE(start());
    EXPECT_EQ(layoutFaults(window()), QStringList());
    EXPECT_EQ(unnamedControls(window()), QStringList());
}

} // namespace
} // namespace qb::test
