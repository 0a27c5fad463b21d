/*
 * Checks which window and editor count as the calling ones while a macro editor is entered and
 * left, and that two timers pause in between. The fixture writes its data before starting the
 * program, and a plain QWidget plays the macro window.
 */
#include "core/CallingWindows.h"
#include "app/ClockDisplay.h"
#include "app/Feuille.h"
#include "platform/clock/Timer.h"
#include "platform/widgets/EditorControl.h"
#include "tests/support/ProgramFixture.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeSelection.h"

#include <QWidget>

namespace qb::test {
namespace {

class CallingWindowsTest : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes");
        data.writeFolder("notes", {});
        ASSERT_TRUE(start());
    }
};

TEST_F(CallingWindowsTest, TheMacroEditorCallsWhileItIsOpenAndTheMainWindowRests) {
    CallingWindows& callers = program().callingWindows();
    EXPECT_EQ(callers.macroActive(), 0);
    EXPECT_EQ(&callers.current().window, &window());
    EXPECT_FALSE(callers.current().macroEditor);
    // Switched on by hand, so that the later false proves that entering stopped this timer, and
    // the later true that leaving restarted it.
    program().saving().minutsave().setEnabled(true);

    QWidget macroWindow;
    // Declared after its parent, so it is destroyed first; the other way round the parent would
    // delete a stack object.
    EditorControl macroEditor(&macroWindow);
    callers.enterMacroEditor(macroWindow, macroEditor);
    EXPECT_EQ(callers.macroActive(), 1);
    EXPECT_EQ(&callers.current().window, &macroWindow);
    EXPECT_EQ(&callers.current().editor, &macroEditor);
    EXPECT_TRUE(callers.current().macroEditor);
    EXPECT_FALSE(program().clockDisplay().minuterie().isEnabled());
    EXPECT_FALSE(program().saving().minutsave().isEnabled());

    callers.leaveMacroEditor();
    EXPECT_EQ(callers.macroActive(), 0);
    EXPECT_EQ(&callers.current().editor, window().Editor);
    EXPECT_TRUE(program().clockDisplay().minuterie().isEnabled());
    EXPECT_TRUE(program().saving().minutsave().isEnabled());
}

} // namespace
} // namespace qb::test
