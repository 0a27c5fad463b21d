#pragma once

#include "app/Feuille.h"
#include "tests/macro/MacroSteps.h"
#include "tests/support/ProgramFixture.h"

namespace qb::test {

// The whole program with the macro editor opened by the main window's own button, for what only
// the whole program shows: the clock and the autosave resting, the program ending with it open.
// The macro room alone is tested on its rig (tests/macro/MacroFixture.h).
class MacroProgramFixture : public MacroSteps<ProgramFixture> {
protected:
    bool startMainWindow() override { return start(); }
    SimpleCombo& liste() override { return *window().Liste; }
    MacroEditor& macroEditor() override { return program().macroEditor(); }
    // Window button 2 of the main window's caption bar.
    void clickMacroButton() override { window().vsInForm1->button(1, 2)->click(); }
};

} // namespace qb::test
