/*
 * Exercises the main window's editing buttons on a theme's note: cut, copy, paste, undo, redo, and
 * the button that opens the font or colour dialog. Dialog answers are queued before the button is
 * pressed. A font or colour goes to the editor and also to the folder's notes.org, so the tests
 * compare both, and some start the program again to see the choice read back. Disk failures are
 * armed after the old content is read and before the press that writes.
 */
#include "core/Appearance.h"
#include "platform/storage/LineFormat.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/ColorDialogWindow.h"
#include "platform/widgets/FontDialogWindow.h"
#include "tests/support/OutputRig.h"
#include "tests/support/ThreeThemesTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPalette>

#include <cerrno>
#include <cstring>

namespace qb::test {
namespace {

class EditingCommandsTest : public ThreeThemesTest<OutputRig> {
protected:
    void SetUp() override {
        ThreeThemesTest::SetUp();
        rig.window.show();
        // A widget has the keyboard focus only inside the active window, so the focus checks
        // depend on this.
        QApplication::setActiveWindow(&rig.window);
        enter("Apple");
        ASSERT_EQ(editor().toPlainText(), "apple note");
    }
    EditorControl& editor() { return *rig.Editor; }
    // The anchor is put at from and the caret at to; equal positions select nothing and just place
    // the caret.
    void select(int from, int to) {
        QTextCursor c(editor().document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        editor().setTextCursor(c);
    }
    void caretAt(int position) { select(position, position); }
    void cancelNext(const QString& dialog) {
        dialogs.onNext(dialog, [](QDialog& d) { click(d, "CancelButton"); });
    }
    // The program is built anew over the same data folder, so what a test sees afterwards was read
    // from the files.
    void restart() {
        rebuild();
        ASSERT_TRUE(rig.start());
    }
    QList<QByteArray> appearanceLines() const { return lines::rawLines(data.read("notes.org")); }
};

TEST_F(EditingCommandsTest, CutThenPasteMovesTheTextAndUndoRestoresIt) {
    OutputRig& w = rig;
    // Positions 0 to 6 take in the space after "apple", which is why "note" is left without a
    // leading space.
    select(0, 6);
    w.Couper->click();
    EXPECT_EQ(editor().toPlainText(), "note");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "apple ");
    EXPECT_TRUE(w.Coller->isEnabled());

    caretAt(4);
    w.Coller->click();
    EXPECT_EQ(editor().toPlainText(), "noteapple ");
    // Paste and cut are separate undo steps: the first click takes back the paste, the second the
    // cut, and redo then applies the cut again.
    w.Annuler->click();
    EXPECT_EQ(editor().toPlainText(), "note");
    w.Annuler->click();
    EXPECT_EQ(editor().toPlainText(), "apple note");
    w.Rétablir->click();
    EXPECT_EQ(editor().toPlainText(), "note");
}

TEST_F(EditingCommandsTest, CopyOfNothingEmptiesTheClipboardSoPasteInsertsNothing) {
    OutputRig& w = rig;
    // Old clipboard text and a disabled paste button are set up first, so that both effects of
    // Copy can be seen: the clipboard is emptied and paste is turned on.
    QGuiApplication::clipboard()->setText("left over");
    w.Coller->setEnabled(false);
    caretAt(3);
    w.Copier->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_TRUE(w.Coller->isEnabled());
    w.Coller->click();
    EXPECT_EQ(editor().toPlainText(), "apple note");
    // Pasting an empty clipboard must not even mark the note as modified.
    EXPECT_FALSE(editor().note().isModified());
}

TEST_F(EditingCommandsTest, PasteChangesNothingWhileCopyIsOff) {
    OutputRig& w = rig;
    QGuiApplication::clipboard()->setText("pasted");
    // What a search that found no theme leaves: Copy off, and Paste on once something offers it.
    rig.current.refuse();
    rig.availability.offerPaste();
    ASSERT_FALSE(w.Copier->isEnabled());
    ASSERT_TRUE(w.Coller->isEnabled());
    caretAt(0);
    // The button is enabled and the clipboard is full, yet the click does nothing, because paste
    // also depends on Copy being on.
    w.Coller->click();
    EXPECT_EQ(editor().toPlainText(), "apple note");
    // Entering a theme turns Copy on again. The same click then inserts the text, which shows that
    // the clipboard was not the reason before.
    enter("Apple");
    ASSERT_TRUE(w.Copier->isEnabled());
    caretAt(0);
    w.Coller->click();
    EXPECT_EQ(editor().toPlainText(), "pastedapple note");
}

TEST_F(EditingCommandsTest, EveryCommandGivesTheFocusBackToTheNote) {
    OutputRig& w = rig;
    const QList<std::pair<const char*, std::function<void()>>> commands = {
        {"Couper", [&] { w.Couper->click(); }},
        {"Copier", [&] { w.Copier->click(); }},
        {"Coller", [&] { w.Coller->click(); }},
        {"Annuler", [&] { w.Annuler->click(); }},
        {"Rétablir", [&] { w.Rétablir->click(); }},
        {"Fontes, cancelled font dialog",
         [&] {
             cancelNext("FontDialog");
             press(w.Fontes, Qt::LeftButton);
         }},
        {"Fontes, cancelled colour dialog",
         [&] {
             cancelNext("ColorDialog");
             press(w.Fontes, Qt::RightButton);
         }},
        {"Fontes, middle button", [&] { press(w.Fontes, Qt::MiddleButton); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Clicking a disabled button does nothing, so paste is enabled for the row that needs it.
        w.Coller->setEnabled(true);
        // The focus is moved to the theme list before each command; otherwise the note might
        // simply have kept it.
        w.Liste->editField()->setFocus();
        ASSERT_FALSE(editor().hasFocus());
        command();
        EXPECT_TRUE(editor().hasFocus());
    }
}

TEST_F(EditingCommandsTest, AspectOpensTheDialogOfTheButtonPressed) {
    struct Case {
        Qt::MouseButton button;
        // Serves both as the list of dialogs to cancel and as the list expected to have been
        // shown; it is empty for the middle button.
        QStringList shown;
    };
    const Case cases[] = {{Qt::LeftButton, {"FontDialog"}},
                          {Qt::RightButton, {"ColorDialog"}},
                          {Qt::MiddleButton, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        const QByteArray before = data.read("notes.org");
        dialogs.shown.clear();
        for (const QString& dialog : c.shown) {
            cancelNext(dialog);
        }
        press(rig.Fontes, c.button);
        EXPECT_EQ(dialogs.shown, c.shown);
        // A cancelled dialog still writes the file, with the same values.
        EXPECT_EQ(data.read("notes.org"), before);
        EXPECT_FALSE(data.exists("transit.org"));
    }
}

TEST_F(EditingCommandsTest, BoldItalicFontIsWrittenAsTrueAndKeptWhenTheFolderIsOpenedAgain) {
    dialogs.onNext("FontDialog", [](QDialog& d) {
        auto& fonts = dynamic_cast<FontDialogWindow&>(d);
        QFont f("Liberation Serif");
        f.setPointSizeF(12);
        f.setBold(true);
        f.setItalic(true);
        fonts.setCurrentFont(f);
        click(d, "OkButton");
    });
    press(rig.Fontes, Qt::LeftButton);
    EXPECT_TRUE(editor().font().bold());
    EXPECT_TRUE(editor().font().italic());
    QList<QByteArray> l = appearanceLines();
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[0], "True");
    EXPECT_EQ(l[1], "True");
    EXPECT_EQ(l[5], "12");

    restart();
    // Another theme than the one shown when the font was chosen: the appearance belongs to the
    // folder, not to a single note.
    enter("Banana");
    EXPECT_TRUE(editor().font().bold());
    EXPECT_TRUE(editor().font().italic());
    EXPECT_EQ(editor().font().pointSizeF(), 12);
    EXPECT_EQ(editor().font().family(), "Liberation Serif");
}

TEST_F(EditingCommandsTest, AnAppearanceThatCannotBeWrittenIsSaidSo) {
    const QByteArray before = data.read("notes.org");
    // Cancelling is enough to reach the failure, since the file is written even when nothing was
    // chosen.
    cancelNext("ColorDialog");
    sys.failCall(1);
    press(rig.Fontes, Qt::RightButton);
    // Confirms that the failure really took place, so the message checked next has its cause in
    // it.
    EXPECT_TRUE(sys.failed().has_value());
    EXPECT_EQ(barre(), "The appearance could not be saved!");
    EXPECT_EQ(data.read("notes.org"), before);
    EXPECT_TRUE(editor().hasFocus());
}

// A disk error or a full disk while the chosen colour is written: the user is told, the folder's
// appearance file keeps its old content, and neither its backup nor a temporary is left.
TEST_F(EditingCommandsTest, AColourThatCannotBeWrittenLeavesTheOldAppearanceFile) {
    const QByteArray before = data.read("notes.org");
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        // The message of the first round is wiped, or it could pass for that of the second.
        rig.Barre->clear();
        dialogs.onNext("ColorDialog", [](QDialog& d) {
            dynamic_cast<ColorDialogWindow&>(d).setCurrentColor(QColor(0, 0, 255));
            click(d, "OkButton");
        });
        sys.failFirst(FailingSysCalls::Call::Write, error);
        press(rig.Fontes, Qt::RightButton);
        // The failure must have hit a write and not some other call, as the rest of the test is
        // about a file that was only partly replaced.
        EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Write);
        sys.failCall(0);
        EXPECT_EQ(barre(), Appearance::notSaved);
        EXPECT_EQ(data.read("notes.org"), before);
        EXPECT_FALSE(data.exists("transit.org"));
        EXPECT_EQ(Files::leftoverTemporaries(files.names(data.base())), QStringList());
        // The choice is shown all the same, and goes with the next change.
        EXPECT_EQ(editor().backColor(), QColor(0, 0, 255));
    }
}

TEST_F(EditingCommandsTest, BackgroundColourChangesTheNoteAndItsBackdropTogether) {
    dialogs.onNext("ColorDialog", [](QDialog& d) {
        dynamic_cast<ColorDialogWindow&>(d).setCurrentColor(QColor(0, 0, 255));
        click(d, "OkButton");
    });
    press(rig.Fontes, Qt::RightButton);
    EXPECT_EQ(editor().backColor(), QColor(0, 0, 255));
    EXPECT_EQ(rig.Image1->palette().color(QPalette::Window), QColor(0, 0, 255));
    // The colour is stored as one number with red in the lowest byte and blue in the third, so
    // pure blue is 255 x 65536 = 16711680. The space in front is part of the stored line. value
    // gives an empty line if the file is too short, so the check fails instead of reading past the
    // end.
    EXPECT_EQ(appearanceLines().value(7), " 16711680");

    restart();
    EXPECT_EQ(rig.Editor->backColor(), QColor(0, 0, 255));
}

} // namespace
} // namespace qb::test
