#pragma once

#include "app/Feuille.h"
#include "core/CallingWindows.h"
#include "macro/MacroEditor.h"
#include "macro/MacroText.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace qb::test {

// A folder of three themes; Apple is current in the main window, its note on two lines.
class MacroFixture : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "3");
        data.writeThemeFolder("notes", {{"Cherry", "red fruit, stone", 3, "cherry note"},
                                        {"Apple", "green or red fruit", 1, "apple note\r\nline 2"},
                                        {"Banana", {}, 2, "banana note"}});
        ASSERT_TRUE(start());
        QGuiApplication::clipboard()->clear();
        enter("Apple");
    }
    void TearDown() override {
        // A window left open by a failing test is not left for the next one.
        if (program().macroEditor().window() != nullptr) {
            program().macroEditor().window()->hide();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void enter(const QString& wording) {
        window().Liste->editField()->clear();
        QTest::keyClicks(window().Liste->editField(), wording);
        QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    }
    // Window button 2 of the main window's caption bar.
    void clickMacroButton() { window().vsInForm1->button(1, 2)->click(); }
    // Opens the macro editor on the current note; the window, or nullptr if it did not open.
    MacroText* open() {
        clickMacroButton();
        return program().macroEditor().window();
    }
    MacroText& macro() { return *program().macroEditor().window(); }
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
    // Puts a directory where the note file was: it is there, and cannot be read.
    void makeUnreadable(const QString& name) {
        QFile::remove(data.path(name));
        ASSERT_TRUE(QDir().mkdir(data.path(name)));
    }
};

} // namespace qb::test
