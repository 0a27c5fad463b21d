/*
 * Drives search and replace in the macro editor through its menus and dialogs, with the user's
 * answers scripted beforehand. A test queues handlers under a dialog's name, then chooses the menu
 * item; the dialogs are answered while that call runs, so whatever the operation will ask must be
 * queued first. Messages and the names of shown dialogs pile up in the dialogs object, so a test
 * that repeats an operation and counts them clears them between rounds. The text set up for each
 * test holds "red" three times.
 */
#include "macro/MacroSearch.h"
#include "platform/widgets/Twips.h"
#include "search/ChRemp.h"
#include "search/Confirm.h"
#include "tests/macro/MacroFixture.h"

#include <QCheckBox>
#include <QRadioButton>

namespace qb::test {
namespace {

class Searching : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        ASSERT_NE(open(), nullptr);
        // The window leaves its maximized state before it is given a geometry, so that the
        // position test measures from a known place.
        macro().showNormal();
        macro().setGeometry(90, 60, 600, 450);
        meditor().setPlainText("red, red\nand red");
    }
    // The user asks for the text in the search and replace dialog, from the beginning.
    void ask(const QString& text, const QString& replacement = {}) {
        dialogs.onNext("ChRemp", [text, replacement](QDialog& d) {
            type(d, "Search", text);
            // The replacement is typed only where the dialog accepts one, which lets the same
            // helper serve both Search and Replace.
            if (d.findChild<QLineEdit*>("Replace")->isEnabled()) {
                type(d, "Replace", replacement);
            }
            d.findChild<QCheckBox*>("Check")->setChecked(true);
            click(d, "Commande1");
        });
    }
    // The user answers the replace confirmation with the option, n times.
    void confirmWith(int option, int times) {
        // A handler answers one dialog, so a reply expected for three occurrences has to be queued
        // three times.
        for (int i = 0; i < times; ++i) {
            dialogs.onNext("Confirm", [option](QDialog& d) {
                click(d, QString("Option%1").arg(option));
                click(d, "Command3D1");
            });
        }
    }
    void goOn(int times, QList<int>* selections = nullptr) {
        for (int i = 0; i < times; ++i) {
            dialogs.onNext("SearchCont", [this, selections](QDialog& d) {
                if (selections != nullptr) {
                    *selections << meditor().textCursor().selectionStart();
                }
                click(d, "Command3D1");
            });
        }
    }
    void expectOnlyMessage(const QString& text, const QString& title) {
        // Exactly one message must be there, so a caller in a loop clears the earlier ones. The
        // assertion also guards the index below.
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, text);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(dialogs.messages[0].title, title);
    }
    ChRemp& chRemp() { return rig.noteSearch.chRemp(); }
};

TEST_F(Searching, ACancelledDialogSearchesNothing) {
    for (QAction* item : {macro().mnuSearch, macro().mnuReplace}) {
        dialogs.onNext("ChRemp", [](QDialog& d) {
            type(d, "Search", "red");
            click(d, "Commande2");
        });
        choose(item);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(meditor().toPlainText(), "red, red\nand red");
        EXPECT_TRUE(textHasFocus());
    }
}

TEST_F(Searching, TheSearchDialogStandsOverTheMacroEditorWithoutTheReplyOptions) {
    for (QAction* item : {macro().mnuSearch, macro().mnuReplace}) {
        SCOPED_TRACE(item->objectName().toStdString());
        QPoint at;
        // Both flags start at the value that fails, so the test cannot pass if the handler is
        // never run.
        bool optionsShown = true;
        bool frameless = false;
        dialogs.onNext("ChRemp", [&](QDialog& d) {
            at = d.pos();
            frameless = d.windowFlags().testFlag(Qt::FramelessWindowHint);
            // isHidden tells whether the option itself was hidden; isVisible would also be false
            // because of a parent that is not shown.
            optionsShown = !d.findChild<QRadioButton*>("Option1")->isHidden() ||
                           !d.findChild<QRadioButton*>("Option2")->isHidden();
            click(d, "Commande2");
        });
        choose(item);
        // From the outer frame of the macro editor, with no title bar of the window system's
        // between: the dialog's own caption bar is its title bar.
        EXPECT_EQ(at, macro().frameGeometry().topLeft() + twips::point(4200, 1560));
        EXPECT_TRUE(frameless);
        EXPECT_FALSE(optionsShown);
    }
}

TEST_F(Searching, EachConfirmationReplyDecidesTheReplacement) {
    struct Case {
        const char* name;
        int option; // of Confirm, top to bottom
        int asked;
        const char* text;
    };
    const Case cases[] = {
        {"YES replaces and goes on", 0, 3, "blue, blue\nand blue"},
        {"NO moves on", 1, 3, "red, red\nand red"},
        {"ONE replaces one and ends", 2, 1, "blue, red\nand red"},
        {"ALL replaces the rest", 3, 1, "blue, blue\nand blue"},
        {"CANCEL ends at once", 4, 1, "red, red\nand red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meditor().setPlainText("red, red\nand red");
        dialogs.messages.clear();
        dialogs.shown.clear();
        ask("red", "blue");
        // Only as many answers are queued as the case should ask for: three for YES and NO, one
        // for a reply that ends the questions.
        confirmWith(c.option, c.asked);
        choose(macro().mnuReplace);
        EXPECT_EQ(meditor().toPlainText(), c.text);
        EXPECT_EQ(dialogs.shown.count("Confirm"), c.asked);
        expectOnlyMessage("END OF SEARCH.", "Quillbox 2.20 : Search/Replace ...");
    }
}

TEST_F(Searching, TheConfirmationStartsOnAllAndKeepsTheLastChoiceUntilExit) {
    MacroSearch& search = *macro().findChild<MacroSearch*>();
    // The reply is one more than the index of the checked option: 4 goes with Option[3], and
    // further down 2 goes with Option[1].
    EXPECT_EQ(search.confirm().reply(), 4);
    EXPECT_TRUE(search.confirm().Option[3]->isChecked());
    EXPECT_FALSE(search.confirm().isVisible());
    // Left as it is, the dialog replaces everything.
    ask("red", "blue");
    // No option is clicked here, so the preset ALL is what gets confirmed, and one answer covers
    // the three occurrences.
    dialogs.onNext("Confirm", [](QDialog& d) { click(d, "Command3D1"); });
    choose(macro().mnuReplace);
    EXPECT_EQ(meditor().toPlainText(), "blue, blue\nand blue");

    confirmWith(1, 3);
    ask("blue", "red");
    choose(macro().mnuReplace);
    EXPECT_EQ(search.confirm().reply(), 2);
    EXPECT_TRUE(search.confirm().Option[1]->isChecked());

    choose(macro().mnuQuit);
    // The closed window is deleted here along with its MacroSearch child, so the reference taken
    // above must not be used any more and the new window's own is looked up.
    settle();
    ASSERT_NE(open(), nullptr);
    MacroSearch& again = *macro().findChild<MacroSearch*>();
    EXPECT_EQ(again.confirm().reply(), 4);
    EXPECT_TRUE(again.confirm().Option[3]->isChecked());
}

} // namespace
} // namespace qb::test
