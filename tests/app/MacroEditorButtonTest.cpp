#include "app/ClockDisplay.h"
#include "platform/clock/Timer.h"
#include "tests/app/MacroProgramFixture.h"
#include "themes/NoteSaving.h"

#include <QCheckBox>

namespace qb::test {
namespace {

using MacroEditorButton = MacroProgramFixture;

// Window button 2 of the caption bar opens the macro editor on the current note; while it is open
// the main window rests, its clock and autosave with it, even when printing every theme moves the
// main window through the others; Exit brings them all back.
TEST_F(MacroEditorButton, OpensTheMacroEditorWhileTheMainWindowItsClockAndAutosaveRest) {
    const auto resting = [this](bool rests) {
        EXPECT_EQ(window().isMinimized(), rests);
        EXPECT_EQ(window().isEnabled(), !rests);
        EXPECT_EQ(program().clockDisplay().minuterie().isEnabled(), !rests);
        EXPECT_EQ(program().saving().minutsave().isEnabled(), !rests);
        EXPECT_EQ(program().callingWindows().macroActive(), rests ? 1 : 0);
    };
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(meditor().toPlainText(), "apple note\nline 2");
    {
        SCOPED_TRACE("opened");
        resting(true);
    }
    dialogs.onNext("IMPRIM", [](QDialog& d) {
        d.findChild<QCheckBox*>("Tous")->setChecked(true);
        click(d, "Command3D1");
    });
    choose(macro().mnuPrint);
    EXPECT_EQ(program().printer().documents().size(), 1);
    {
        SCOPED_TRACE("every theme printed");
        resting(true);
    }
    choose(macro().mnuQuit);
    settle();
    EXPECT_EQ(program().macroEditor().window(), nullptr);
    SCOPED_TRACE("exit");
    resting(false);
}

} // namespace
} // namespace qb::test
