/*
 * Checks what happens when the macro editor is asked for from the main window. A pending change is
 * saved first, then the note opens in a maximized window, which becomes the current one while the
 * main window is minimized and disabled. Where there is no note, or it cannot be saved, read or
 * shown, no window appears and the main window stays usable. This matters because Exit writes even
 * an unchanged text and would replace a file whose content never reached the editor.
 */
#include "platform/text/NoteDocument.h"
#include "platform/widgets/ColorNumber.h"
#include "tests/macro/MacroFixture.h"
#include "themes/ThemeSelection.h"

#include <QLabel>

namespace qb::test {
namespace {

using Opening = MacroFixture;

TEST_F(Opening, TheNoteOpensInTheMacroEditorWhileTheMainWindowRests) {
    ASSERT_NE(open(), nullptr);
    MacroText& m = macro();
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(m.isMaximized());
    EXPECT_EQ(m.windowTitle(), "MacroEditor : Apple");
    EXPECT_EQ(m.vsInForm1->caption(), "MacroEditor : Apple");
    EXPECT_EQ(meditor().toPlainText(), "apple note\nline 2");
    EXPECT_FALSE(meditor().note().isModified());
    EXPECT_EQ(rig.state.macroFileName, "nt1.bnt");
    EXPECT_EQ(m.mnuLines->text(), "Lines of text : 2");
    EXPECT_EQ(m.mnuWindow->text(),
              "Lines per window : " + QString::number(meditor().linesPerWindow()));
    EXPECT_GT(meditor().linesPerWindow(), 1);

    EXPECT_TRUE(rig.window.isMinimized());
    EXPECT_FALSE(rig.window.isEnabled());
    EXPECT_EQ(rig.callingWindows.macroActive(), 1);
    // Addresses are compared, so the entry has to refer to this very window and its editor.
    EXPECT_EQ(&rig.callingWindows.current().window, &m);
    EXPECT_EQ(&rig.callingWindows.current().editor, &meditor());
}

TEST_F(Opening, TheTextTakesTheMainEditorsLooksAndTheFoldersSelectionColours) {
    EditorControl& main = *rig.Editor;
    // Set on the main editor itself before opening, so a match below shows that the macro editor
    // took its looks from there.
    main.setFontName("Liberation Serif");
    main.setFontSize(12);
    main.setFontBold(true);
    main.setFontItalic(true);
    main.setFontStrikethru(true);
    main.setFontUnderline(true);
    main.setForeColor(QColor(255, 0, 0));
    main.setBackColor(QColor(0, 255, 0));
    // The editors may differ from the file; the macro editor takes its selection from the file.
    main.setSelForeColor(QColor(1, 2, 3));
    rig.state.appearance.selForeColor = toColorNumber(QColor(10, 20, 30));
    rig.state.appearance.selBackColor = toColorNumber(QColor(40, 50, 60));
    ASSERT_NE(open(), nullptr);
    const QFont f = meditor().font();
    EXPECT_EQ(f.family(), "Liberation Serif");
    EXPECT_EQ(f.pointSizeF(), 12);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.strikeOut());
    EXPECT_TRUE(f.underline());
    EXPECT_EQ(meditor().foreColor(), QColor(255, 0, 0));
    EXPECT_EQ(meditor().backColor(), QColor(0, 255, 0));
    EXPECT_EQ(meditor().selForeColor(), QColor(10, 20, 30));
    EXPECT_EQ(meditor().selBackColor(), QColor(40, 50, 60));
    EXPECT_TRUE(meditor().wordWrap());
    EXPECT_TRUE(meditor().scrollBarsVerticalOnly());
}

TEST_F(Opening, AChangedNoteIsSavedFirstAndOpensAsTyped) {
    rig.Editor->setFocus();
    QTest::keyClick(rig.Editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(rig.Editor, " typed");
    ASSERT_NE(open(), nullptr);
    // The file holds the change already, before any Save or Exit in the macro editor.
    EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2 typed");
    EXPECT_EQ(meditor().toPlainText(), "apple note\nline 2 typed");
    EXPECT_EQ(barre(), "Note saved.");
}

TEST_F(Opening, NothingHappensWithoutANoteInTheMainEditor) {
    enter("Durian"); // not a theme: the editor is disabled
    // Called directly, since no window is expected for open() to give back.
    clickMacroButton();
    EXPECT_EQ(rig.macroEditor.window(), nullptr);
    EXPECT_TRUE(rig.window.isEnabled());
    EXPECT_FALSE(rig.window.isMinimized());
    EXPECT_EQ(rig.callingWindows.macroActive(), 0);
}

TEST_F(Opening, ANoteTheMainWindowCannotWriteStaysThereInsteadOfOpeningItsOlderFile) {
    rig.Editor->setFocus();
    QTest::keyClicks(rig.Editor, "unsaved ");
    sys.failCall(1); // as a full disk would
    clickMacroButton();
    EXPECT_EQ(rig.macroEditor.window(), nullptr);
    EXPECT_EQ(barre(), "The note could not be saved!");
    EXPECT_EQ(rig.Editor->toPlainText(), "unsaved apple note\nline 2");
    EXPECT_TRUE(rig.Editor->note().isModified());
    EXPECT_TRUE(rig.window.isEnabled());
}

TEST_F(Opening, ANoteFileThatCannotBeReadIsNotOpenedToBeOverwritten) {
    // Unlike a missing file, which opens as an empty note, one that exists but cannot be read
    // blocks the opening.
    makeUnreadable("nt1.bnt");
    clickMacroButton();
    EXPECT_EQ(rig.macroEditor.window(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "The file " + data.path("nt1.bnt") + " is missing or unreadable.");
    EXPECT_TRUE(rig.window.isEnabled());
    EXPECT_FALSE(rig.window.isMinimized());
    EXPECT_EQ(rig.callingWindows.macroActive(), 0);
}

TEST_F(Opening, ANoteTooLargeToShowIsNotOpenedToBeOverwritten) {
    // One line that is a single byte longer than the limit, with no line break to split it.
    const QByteArray huge(NoteDocument::maxLineBytes + 1, 'x');
    data.write("nt1.bnt", huge);
    // Entering the theme again makes the main window load the file just written.
    enter("Apple");
    // The main window said so when the theme was loaded, and keeps its editor greyed.
    EXPECT_EQ(barre(), data.path("nt1.bnt") + " is too large to be shown; it is left as it is.");
    EXPECT_FALSE(rig.Editor->isEnabled());
    clickMacroButton();
    EXPECT_EQ(rig.macroEditor.window(), nullptr);
    EXPECT_TRUE(rig.window.isEnabled());
    EXPECT_EQ(data.read("nt1.bnt"), huge);
}

TEST_F(Opening, AMissingNoteFileOpensEmptyAndIsWrittenAtExit) {
    QFile::remove(data.path("nt1.bnt"));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(meditor().toPlainText(), "");
    typeInMacro("new text");
    choose(macro().mnuQuit);
    // The file is created with just the typed text; no line ending is added.
    EXPECT_EQ(data.read("nt1.bnt"), "new text");
}

} // namespace
} // namespace qb::test
