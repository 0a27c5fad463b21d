#pragma once

#include "core/CallingWindows.h"
#include "macro/MacroEditor.h"
#include "macro/MacroText.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/DataDir.h"
#include "tests/support/ThemeInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qb::test {

// What the user does with the macro editor, over a fixture that has a main window: on a folder of
// three themes, Apple is current in the main window, its note on two lines. The fixture says how
// the main window starts, where its theme list and macro editor are, and how the user asks for
// the macro editor.
template <class Base> class MacroSteps : public Base {
protected:
    virtual bool startMainWindow() = 0;
    virtual SimpleCombo& liste() = 0;
    virtual MacroEditor& macroEditor() = 0;
    virtual void clickMacroButton() = 0;

    void SetUp() override {
        const DataDir& dir = this->data;
        dir.writeRegistry("notes", "3");
        dir.writeThemeFolder("notes", {{"Cherry", "red fruit, stone", 3, "cherry note"},
                                       {"Apple", "green or red fruit", 1, "apple note\r\nline 2"},
                                       {"Banana", {}, 2, "banana note"}});
        ASSERT_TRUE(startMainWindow());
        QGuiApplication::clipboard()->clear();
        enter("Apple");
    }
    void TearDown() override {
        // A window left open by a failing test is not left for the next one.
        if (macroEditor().window() != nullptr) {
            macroEditor().window()->hide();
        }
        settle();
    }

    void enter(const QString& wording) { enterWording(liste(), wording); }
    // Opens the macro editor on the current note; the window, or nullptr if it did not open.
    MacroText* open() {
        clickMacroButton();
        return macroEditor().window();
    }
    MacroText& macro() { return *macroEditor().window(); }
    EditorControl& meditor() { return *macro().MEditor; }
    // Chooses a menu item as the user does.
    void choose(QAction* item) { item->trigger(); }
    // The control the window gives the keyboard to when it is active.
    bool textHasFocus() { return macro().focusWidget() == &meditor(); }
    // Lets the windows closed by Exit go.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void typeInMacro(const QString& text) {
        meditor().setFocus();
        QTest::keyClicks(&meditor(), text);
    }
};

} // namespace qb::test
