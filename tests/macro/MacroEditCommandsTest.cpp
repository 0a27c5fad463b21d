/*
 * Checks the editing commands of the macro editor on an opened note: cut, copy, paste and delete,
 * undo and redo, hard wrapping, and the two toggles for soft wrap and scroll bars. The tests act
 * through the menu items, with the clipboard as state shared between them and the editor. The last
 * three follow the paste item, which becomes available once the window finds text on the
 * clipboard, at opening or on becoming active.
 */
#include "tests/macro/MacroFixture.h"

#include <QScrollBar>

namespace qb::test {
namespace {

class EditCommands : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        ASSERT_NE(open(), nullptr);
    }
    // Selects the characters from..to of the text.
    void select(int from, int to) {
        QTextCursor c = meditor().textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the selection takes effect only once the cursor is
        // handed back. Equal from and to leave nothing selected.
        meditor().setTextCursor(c);
    }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
};

TEST_F(EditCommands, EachCommandActsOnTheTextAndGivesItTheFocus) {
    struct Case {
        const char* name;
        QAction* MacroText::*item;
        int from, to; // the selection before the command
        const char* clipboardBefore;
        const char* text;
        const char* clipboardAfter;
        bool focus; // the command gives the focus back to the text
    };
    // Positions count the line break as one character: 6 to 15 covers "note", the break at 10 and
    // "line". Deleting 5 to 10 takes " note" and leaves the break.
    const Case cases[] = {
        {"cut", &MacroText::mnuCut, 0, 6, "old", "note\nline 2", "apple ", true},
        {"cut with nothing selected empties the clipboard", &MacroText::mnuCut, 3, 3, "old",
         "apple note\nline 2", "", true},
        {"copy", &MacroText::mnuCopy, 6, 15, "old", "apple note\nline 2", "note\nline", true},
        {"copy with nothing selected empties the clipboard", &MacroText::mnuCopy, 3, 3, "old",
         "apple note\nline 2", "", true},
        {"paste", &MacroText::mnuPaste, 0, 5, "pear", "pear note\nline 2", "pear", true},
        {"delete", &MacroText::mnuDelete, 5, 10, "old", "apple\nline 2", "old", false},
        {"delete with nothing selected", &MacroText::mnuDelete, 5, 5, "old", "apple note\nline 2",
         "old", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meditor().setPlainText("apple note\nline 2");
        QGuiApplication::clipboard()->setText(c.clipboardBefore);
        macro().mnuPaste->setEnabled(true);
        select(c.from, c.to);
        // The focus is moved away first; otherwise the check below would pass without the command
        // having given it back.
        macro().menuBar->setFocus();
        choose(macro().*c.item);
        EXPECT_EQ(meditor().toPlainText(), c.text);
        EXPECT_EQ(clipboard(), c.clipboardAfter);
        EXPECT_EQ(textHasFocus(), c.focus);
    }
}

TEST_F(EditCommands, CancelAndRestoreUndoAndRedo) {
    typeInMacro("x");
    ASSERT_EQ(meditor().toPlainText(), "xapple note\nline 2");
    macro().menuBar->setFocus();
    choose(macro().mnuCancel);
    EXPECT_EQ(meditor().toPlainText(), "apple note\nline 2");
    EXPECT_TRUE(textHasFocus());
    macro().menuBar->setFocus();
    choose(macro().mnuRestore);
    EXPECT_EQ(meditor().toPlainText(), "xapple note\nline 2");
    EXPECT_TRUE(textHasFocus());
}

TEST_F(EditCommands, PasteWithoutTextOnTheClipboardDoesNothing) {
    // Enabled by hand, so the command itself has to cope with the empty clipboard.
    macro().mnuPaste->setEnabled(true);
    QGuiApplication::clipboard()->clear();
    choose(macro().mnuPaste);
    EXPECT_EQ(meditor().toPlainText(), "apple note\nline 2");
    EXPECT_FALSE(meditor().note().isModified());
}

TEST_F(EditCommands, WrapBreaksTheLinesAtTheWindowsWidth) {
    // The window opens maximized and has to leave that state for the size to take hold.
    macro().showNormal();
    macro().resize(300, 300);
    // Sixty words of five characters, less the last blank, make one paragraph of 299 characters.
    meditor().setPlainText(QString("word ").repeated(60).trimmed());
    ASSERT_EQ(meditor().lineCount(), 1);
    choose(macro().mnuWrap);
    EXPECT_GT(meditor().lineCount(), 3);
    EXPECT_EQ(macro().mnuLines->text(),
              "Lines of text : " + QString::number(meditor().lineCount()));
    // Turning the breaks back into blanks gives the first text again: each break took the place of
    // a blank and no character was lost.
    EXPECT_EQ(meditor().toPlainText().replace(u'\n', u' '),
              QString("word ").repeated(60).trimmed());
}

TEST_F(EditCommands, TheTwoChoicesToggleAndComeBackAfterTwoClicks) {
    MacroText& m = macro();
    choose(m.mnuWrapA);
    EXPECT_FALSE(m.mnuWrapA->isChecked());
    EXPECT_FALSE(meditor().wordWrap());
    choose(m.mnuWrapA);
    EXPECT_TRUE(m.mnuWrapA->isChecked());
    EXPECT_TRUE(meditor().wordWrap());

    choose(m.mnuScroll);
    EXPECT_TRUE(m.mnuScroll->isChecked());
    EXPECT_FALSE(meditor().scrollBarsVerticalOnly());
    EXPECT_EQ(meditor().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    choose(m.mnuScroll);
    EXPECT_FALSE(m.mnuScroll->isChecked());
    EXPECT_TRUE(meditor().scrollBarsVerticalOnly());
    EXPECT_EQ(meditor().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(EditCommands, EveryOpeningStartsWithWrapOnAndTheVerticalBarOnly) {
    choose(macro().mnuWrapA);
    choose(macro().mnuScroll);
    choose(macro().mnuQuit);
    // Lets the closed window be destroyed before the next one opens.
    settle();
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(macro().mnuWrapA->isChecked());
    EXPECT_TRUE(meditor().wordWrap());
    EXPECT_FALSE(macro().mnuScroll->isChecked());
    EXPECT_TRUE(meditor().scrollBarsVerticalOnly());
}

TEST_F(EditCommands, PasteIsOfferedOnceTheWindowFindsTextAndStaysOffered) {
    EXPECT_FALSE(macro().mnuPaste->isEnabled());
    emit macro().activated();
    EXPECT_FALSE(macro().mnuPaste->isEnabled());
    QGuiApplication::clipboard()->setText("copied elsewhere");
    // This signal leads to the same clipboard check as the window's own activated().
    emit macro().vsInForm1->reactivated();
    EXPECT_TRUE(macro().mnuPaste->isEnabled());
    QGuiApplication::clipboard()->clear();
    emit macro().activated();
    EXPECT_TRUE(macro().mnuPaste->isEnabled());
}

TEST_F(EditCommands, TheWindowBecomingActiveChecksTheClipboard) {
    QGuiApplication::clipboard()->setText("copied elsewhere");
    // A real activation event instead of the emitted signal, which also covers the way from the
    // event to the check. sendEvent delivers before it returns, so the event may live on the
    // stack.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&macro(), &activate);
    EXPECT_TRUE(macro().mnuPaste->isEnabled());
}

TEST_F(EditCommands, TextOnTheClipboardAtOpeningOffersPasteAtOnce) {
    choose(macro().mnuQuit);
    settle();
    // Set while no macro window is open, so the text is already there when the next one appears.
    QGuiApplication::clipboard()->setText("copied before");
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(macro().mnuPaste->isEnabled());
}

} // namespace
} // namespace qb::test
