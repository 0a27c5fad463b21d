#include "app/Feuille.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"

#include <QLineEdit>
#include <QTest>

namespace qb::test {
namespace {

class ClosingTheWindow : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "1");
        data.writeThemeFolder("notes", {{"Apple", "green or red fruit", 1, "apple note"}});
        ASSERT_TRUE(start());
    }
};

// Closing the window by other means than Quit takes no focus from the editor; the note is
// saved all the same.
TEST_F(ClosingTheWindow, SavesAModifiedNote) {
    QTest::keyClicks(window().Liste->editField(), "Apple");
    QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    window().Editor->appendPlainText("last words");
    window().close();
    EXPECT_TRUE(data.read("nt1.bnt").contains("last words"));
    EXPECT_FALSE(window().isVisible());
}

} // namespace
} // namespace qb::test
