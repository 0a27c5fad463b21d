#pragma once

#include "tests/macro/MacroSteps.h"
#include "tests/support/MacroRig.h"
#include "tests/support/RoomTest.h"

#include <QDir>
#include <QFile>

namespace qb::test {

// The macro room on its rig: the macro editor opened as window button 2 of the main window's
// caption bar asks for it.
class MacroFixture : public MacroSteps<RoomTest<MacroRig>> {
protected:
    bool startMainWindow() override { return rig.start(); }
    SimpleCombo& liste() override { return *rig.Liste; }
    MacroEditor& macroEditor() override { return rig.macroEditor; }
    void clickMacroButton() override { rig.macroEditor.open(); }

    // Puts a directory where the note file was: it is there, and cannot be read.
    void makeUnreadable(const QString& name) {
        QFile::remove(data.path(name));
        ASSERT_TRUE(QDir().mkdir(data.path(name)));
    }
};

} // namespace qb::test
