/*
 * Drives the font, back colour and selection colour commands of the macro editor and checks where
 * each choice ends up: on the macro editor, on the main window's editor and in the lines of
 * notes.org. A test queues a script for the next dialog and then triggers the menu item; the
 * script runs while the dialog is up and confirms or cancels it. The last tests remove the file or
 * make a system call fail, and expect the user to be told while the chosen selection colour stays
 * on screen.
 */
#include "platform/storage/LineFormat.h"
#include "platform/widgets/ColorDialogWindow.h"
#include "platform/widgets/FontDialogWindow.h"
#include "tests/macro/MacroFixture.h"

namespace qb::test {
namespace {

class Looks : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        ASSERT_NE(open(), nullptr);
    }
    // Reads the file anew on each call, so a list taken before a command can be compared with one
    // taken after it. The blank in front of a number is kept, as the expected " 255" shows.
    QList<QByteArray> appearanceLines() const { return lines::rawLines(data.read("notes.org")); }
    // Only queues the script, so it has to come before the command that opens the dialog. The
    // colour is captured by value because the script runs after this method has returned.
    void pickColour(const QColor& colour) {
        dialogs.onNext("ColorDialog", [colour](QDialog& d) {
            static_cast<ColorDialogWindow&>(d).setCurrentColor(colour);
            click(d, "OkButton");
        });
    }
};

TEST_F(Looks, FontsAreChosenForBothEditorsAndKeptInTheFolder) {
    dialogs.onNext("FontDialog", [](QDialog& d) {
        auto& fonts = static_cast<FontDialogWindow&>(d);
        QFont f("Liberation Serif");
        f.setPointSizeF(12);
        f.setItalic(true);
        fonts.setCurrentFont(f);
        fonts.setCurrentColor(QColor(255, 0, 0));
        click(d, "OkButton");
    });
    macro().menuBar->setFocus();
    choose(macro().mnuFont);
    for (EditorControl* editor : {rig.Editor, macro().MEditor}) {
        SCOPED_TRACE(editor->objectName().toStdString());
        EXPECT_EQ(editor->font().family(), "Liberation Serif");
        EXPECT_EQ(editor->font().pointSizeF(), 12);
        EXPECT_TRUE(editor->font().italic());
        EXPECT_EQ(editor->foreColor(), QColor(255, 0, 0));
    }
    const QList<QByteArray> l = appearanceLines();
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[1], "True");
    EXPECT_EQ(l[4], "Liberation Serif");
    EXPECT_EQ(l[5], "12");
    // The number holds red in its lowest byte: 255 + 0 * 256 + 0 * 65536 = 255.
    EXPECT_EQ(l[6], " 255");
    EXPECT_TRUE(textHasFocus());
    EXPECT_FALSE(data.exists("transit.org"));
}

TEST_F(Looks, TheBackColourIsChosenForBothEditorsAndKeptInTheFolder) {
    pickColour(QColor(0, 0, 255));
    macro().menuBar->setFocus();
    choose(macro().mnuColor);
    EXPECT_EQ(rig.Editor->backColor(), QColor(0, 0, 255));
    EXPECT_EQ(meditor().backColor(), QColor(0, 0, 255));
    EXPECT_EQ(rig.Image1->palette().color(QPalette::Window), QColor(0, 0, 255));
    // Blue is the third byte: 255 * 65536 = 16711680. value(7) gives an empty array for a shorter
    // list, so the check fails instead of reading past the end.
    EXPECT_EQ(appearanceLines().value(7), " 16711680");
    EXPECT_TRUE(textHasFocus());
}

TEST_F(Looks, TheSelectionColoursReachBothEditorsAndTheFolder) {
    struct Case {
        const char* name;
        QAction* MacroText::*item;
        QColor (EditorControl::*colour)() const;
        int line;
    };
    const Case cases[] = {
        {"back", &MacroText::mnuSelBC, &EditorControl::selBackColor, 9},
        {"text", &MacroText::mnuSelTC, &EditorControl::selForeColor, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the command runs, since the dialog must start from the colour in use at
        // that moment.
        const QColor before = (meditor().*c.colour)();
        QColor offered;
        dialogs.onNext("ColorDialog", [&offered](QDialog& d) {
            auto& colours = static_cast<ColorDialogWindow&>(d);
            offered = colours.currentColor();
            colours.setCurrentColor(QColor(0, 255, 0));
            click(d, "OkButton");
        });
        const QList<QByteArray> old = appearanceLines();
        choose(macro().*c.item);
        EXPECT_EQ(offered, before);
        EXPECT_EQ((meditor().*c.colour)(), QColor(0, 255, 0));
        EXPECT_EQ((rig.Editor->*c.colour)(), QColor(0, 255, 0));
        // A copy of the old lines with one replaced: a command that touched another line, or
        // changed their number, would fail the comparison. Green is the second byte, 255 * 256 =
        // 65280.
        QList<QByteArray> expected = old;
        expected[c.line] = " 65280";
        EXPECT_EQ(appearanceLines(), expected);
        EXPECT_FALSE(data.exists("transit.org"));
        EXPECT_TRUE(textHasFocus());
    }
}

TEST_F(Looks, ACancelledSelectionColourKeepsTheColourAndTheFile) {
    const QByteArray before = data.read("notes.org");
    const QColor colour = meditor().selBackColor();
    dialogs.onNext("ColorDialog", [](QDialog& d) { click(d, "CancelButton"); });
    choose(macro().mnuSelBC);
    EXPECT_EQ(meditor().selBackColor(), colour);
    EXPECT_EQ(data.read("notes.org"), before);
}

TEST_F(Looks, ALookThatCannotBeKeptStaysOnTheEditorsAndIsTold) {
    struct Case {
        const char* name;
        QAction* MacroText::*item;
        const char* dialog;
    };
    const Case cases[] = {
        {"fonts", &MacroText::mnuFont, nullptr}, // the file is missing: no dialog is shown
        {"back colour", &MacroText::mnuColor, nullptr},
        {"selected text colour", &MacroText::mnuSelTC, "ColorDialog"},
    };
    QFile::remove(data.path("notes.org"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that a size of one counts this command's message alone.
        dialogs.messages.clear();
        if (c.dialog != nullptr) {
            pickColour(QColor(0, 255, 0));
        }
        choose(macro().*c.item);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, "The appearance could not be saved!");
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_FALSE(data.exists("notes.org"));
        EXPECT_FALSE(data.exists("transit.org"));
        EXPECT_TRUE(macro().isVisible());
    }
    // Only the last case showed a dialog, so its green is the colour that stayed in spite of the
    // failed save.
    EXPECT_EQ(meditor().selForeColor(), QColor(0, 255, 0));
    EXPECT_EQ(rig.Editor->selForeColor(), QColor(0, 255, 0));
}

TEST_F(Looks, ASelectionColourThatCannotBeWrittenLeavesTheOldFile) {
    const QByteArray before = data.read("notes.org");
    pickColour(QColor(0, 255, 0));
    sys.failCall(1);
    choose(macro().mnuSelBC);
    EXPECT_EQ(data.read("notes.org"), before);
    EXPECT_FALSE(data.exists("transit.org"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "The appearance could not be saved!");
    EXPECT_EQ(meditor().selBackColor(), QColor(0, 255, 0));
}

} // namespace
} // namespace qb::test
