#pragma once

#include "macro/MacroEditor.h"
#include "tests/support/OutputRig.h"

namespace qb::test {

// The macro room over the output rig: the macro editor, opened on the current note by
// `macroEditor.open()` where the main window has its caption bar's window button. The main
// window's clock and autosave resting while it is open are the program's wiring
// (tests/app/MacroEditorButtonTest.cpp).
class MacroRig : public OutputRig {
public:
    // The help file the macro editor's F1 opens, in the program directory.
    static constexpr char helpFileName[] = "QUILLBOX.HLP";

    MacroRig(const DataDir& data, Files& files, Clock& clock, DialogHost& dialogs);
    ~MacroRig();

    MacroEditor macroEditor;
};

} // namespace qb::test
