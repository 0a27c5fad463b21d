#include "search/NoteSearch.h"
#include "core/CallingWindows.h"
#include "platform/widgets/Twips.h"
#include "search/ChRemp.h"
#include "tests/search/SearchFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>

namespace qb::test {
namespace {

// The occurrences start at 0, 11 and 23, beta at 6 and gamma at 17; the expected positions below
// rest on these numbers.
constexpr char threeAlphas[] = "alpha beta alpha gamma alpha";

// The note of Apple holds three occurrences of "alpha", and Apple is shown.
class NoteSearchTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        data.write("nt1.bnt", threeAlphas);
        rig.Liste->editField()->setText("Apple");
        QTest::keyClick(rig.Liste->editField(), Qt::Key_Return);
        ASSERT_EQ(editor().toPlainText(), threeAlphas);
        editor().setFocus();
    }

    // AsLeft touches neither option, so the choice made at an earlier opening stays in force.
    enum class Reply { Successively, AllSubstitute, AsLeft };
    // The user's next answer in the search dialog: the texts typed, then Search.
    void answer(const QString& search, const QString& replacement = {},
                Reply reply = Reply::AsLeft) {
        // Captured by copy: the handler runs after answer() has returned, when the arguments may
        // be gone.
        dialogs.onNext("ChRemp", [=](QDialog& d) {
            auto& dialog = static_cast<ChRemp&>(d);
            // A click on a disabled button does nothing, so a reply passed to a plain search has
            // no effect.
            if (reply == Reply::Successively) {
                dialog.Option2->click();
            } else if (reply == Reply::AllSubstitute) {
                dialog.Option1->click();
            }
            type(d, "Search", search);
            // The box is disabled when only searching; the replacement given is then left out.
            if (dialog.Replace->isEnabled()) {
                type(d, "Replace", replacement);
            }
            click(d, "Commande1");
        });
    }
    void key(Qt::Key k) { QTest::keyClick(&editor(), k); }
    QString selected() { return editor().selectedText(); }
    int selectionStart() { return editor().textCursor().selectionStart(); }
    // Counts the openings recorded so far. A key that merely continues adds none, which shows
    // whether the dialog was asked again.
    int shownDialogs() { return int(dialogs.shown.count("ChRemp")); }
};

TEST_F(NoteSearchTest, ASearchGoesOnWithEitherKeyToTheEnd) {
    answer("Alpha");
    key(Qt::Key_F12);
    EXPECT_EQ(selected(), "alpha");
    EXPECT_EQ(selectionStart(), 0);
    EXPECT_EQ(barre(), "F12 : Continue | F9 : Cancel");
    EXPECT_EQ(rig.noteSearch.state(), NoteSearch::State::Continuing);
    key(Qt::Key_F12);
    EXPECT_EQ(selectionStart(), 11);
    key(Qt::Key_F8); // the replace key continues a search as well
    EXPECT_EQ(selectionStart(), 23);
    EXPECT_EQ(barre(), "F12 : Continue | F9 : Cancel");
    key(Qt::Key_F12);
    EXPECT_EQ(barre(), "End of search.");
    EXPECT_EQ(rig.noteSearch.state(), NoteSearch::State::Idle);
    EXPECT_EQ(editor().toPlainText(), threeAlphas);
    // Idle again: F12 asks anew, and goes on from the caret, which is past every occurrence.
    answer("alpha");
    key(Qt::Key_F12);
    EXPECT_EQ(shownDialogs(), 2);
    EXPECT_EQ(barre(), "FRUITLESS SEARCH.");
    EXPECT_EQ(rig.noteSearch.state(), NoteSearch::State::Idle);
}

TEST_F(NoteSearchTest, CancelInTheDialogLeavesTheNoteAsItWas) {
    rig.status.say({});
    for (Qt::Key k : {Qt::Key_F12, Qt::Key_F8}) {
        dialogs.onNext("ChRemp", [](QDialog& d) {
            type(d, "Search", "alpha");
            type(d, "Replace", "omega");
            click(d, "Commande2");
        });
        key(k);
        // Closing the dialog any other way is a cancel too.
        dialogs.onNext("ChRemp", [](QDialog& d) { type(d, "Search", "alpha"); });
        key(k);
    }
    EXPECT_EQ(editor().toPlainText(), threeAlphas);
    EXPECT_FALSE(editor().note().isModified());
    EXPECT_EQ(barre(), "");
    EXPECT_EQ(rig.noteSearch.state(), NoteSearch::State::Idle);
    EXPECT_EQ(QApplication::focusWidget(), &editor());
}

TEST_F(NoteSearchTest, TheDialogKeepsTheUsersChoicesFromOneOpeningToTheNext) {
    QTextCursor beta = editor().textCursor();
    beta.setPosition(6);
    beta.setPosition(10, QTextCursor::KeepAnchor);
    editor().setTextCursor(beta);
    dialogs.onNext("ChRemp", [](QDialog& d) {
        auto& c = static_cast<ChRemp&>(d);
        EXPECT_EQ(c.windowTitle(), "Search / Replace");
        EXPECT_EQ(c.size(), QSize(twips::toPx(4800), twips::toPx(4320)));
        EXPECT_EQ(c.Search->text(), "beta"); // the editor's selection
        EXPECT_EQ(c.Replace->text(), "");
        EXPECT_TRUE(c.Option1->isChecked());
        EXPECT_FALSE(c.Option2->isChecked() || c.Coche->isChecked() || c.Check->isChecked());
        for (QWidget* w :
             std::initializer_list<QWidget*>{c.Replace, c.Etiquette2, c.Option1, c.Option2}) {
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        }
        // The boxes wear the note's colours.
        EXPECT_EQ(c.Search->palette().color(QPalette::Base), QColor(0, 0, 128));
        EXPECT_EQ(c.Search->palette().color(QPalette::Text), QColor(255, 255, 0));
        c.Option2->click();
        c.Coche->click();
        c.Check->click();
        type(d, "Search", "alph");
        type(d, "Replace", "X");
        click(d, "Commande1");
    });
    key(Qt::Key_F8);
    // Whole words, from the beginning: "alph" is no whole word anywhere.
    EXPECT_EQ(barre(), "FRUITLESS SEARCH.");
    const SearchRequest& asked = rig.noteSearch.chRemp().request();
    EXPECT_EQ(asked.replyMode, SearchRequest::Successively);
    EXPECT_TRUE(asked.wholeWord);
    EXPECT_EQ(asked.startOption, 1);
    EXPECT_EQ(asked.replacementText, "X");

    QTextCursor none = editor().textCursor();
    none.clearSelection();
    editor().setTextCursor(none);
    dialogs.onNext("ChRemp", [](QDialog& d) {
        auto& c = static_cast<ChRemp&>(d);
        EXPECT_EQ(c.Search->text(), "");
        EXPECT_EQ(c.Replace->text(), "");
        EXPECT_TRUE(c.Option2->isChecked() && c.Coche->isChecked() && c.Check->isChecked());
        // Searching only: what belongs to replacing is greyed out.
        for (QWidget* w :
             std::initializer_list<QWidget*>{c.Replace, c.Etiquette2, c.Option1, c.Option2}) {
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        type(d, "Search", "alpha");
        click(d, "Commande1");
    });
    editor().moveCursor(QTextCursor::End);
    key(Qt::Key_F12);
    EXPECT_EQ(selectionStart(), 0); // from the beginning, as still ticked
}

TEST_F(NoteSearchTest, TheDialogSitsOverTheWindowThatCallsIt) {
    ChRemp& dialog = rig.noteSearch.chRemp();
    CallingWindows& callers = rig.callingWindows;
    const QPoint offset(twips::toPx(4200), twips::toPx(1560));
    dialogs.onNext("ChRemp", [&](QDialog& d) {
        EXPECT_EQ(d.pos(), rig.window.pos() + offset);
        EXPECT_TRUE(dialog.Option1->isVisible() && dialog.Option2->isVisible());
    });
    dialog.ask(dialogs, callers.current(), SearchRequest::Replace);

    QWidget macroWindow;
    macroWindow.move(40, 50);
    EditorControl macroEditor(&macroWindow);
    macroEditor.setPlainText("in the macro editor");
    macroEditor.selectAll();
    callers.enterMacroEditor(macroWindow, macroEditor);
    dialogs.onNext("ChRemp", [&](QDialog& d) {
        EXPECT_EQ(d.pos(), QPoint(40, 50) + offset);
        EXPECT_FALSE(dialog.Option1->isVisible() || dialog.Option2->isVisible());
        EXPECT_TRUE(dialog.Replace->isEnabled());
        EXPECT_EQ(dialog.Search->text(), "in the macro editor");
        click(d, "Commande1");
    });
    EXPECT_EQ(dialog.ask(dialogs, callers.current(), SearchRequest::Replace).searchText,
              "in the macro editor");
    callers.leaveMacroEditor();

    dialogs.onNext("ChRemp", [&](QDialog& d) {
        EXPECT_EQ(d.pos(), rig.window.pos() + offset);
        EXPECT_TRUE(dialog.Option1->isVisible() && dialog.Option2->isVisible());
    });
    key(Qt::Key_F8);
}

TEST_F(NoteSearchTest, TheButtonsStartAFreshOperationWhateverWasGoingOn) {
    answer("alpha");
    key(Qt::Key_F12);
    ASSERT_EQ(rig.noteSearch.state(), NoteSearch::State::Continuing);
    dialogs.onNext("ChRemp", [](QDialog& d) {
        EXPECT_FALSE(static_cast<ChRemp&>(d).Replace->isEnabled());
        type(d, "Search", "gamma");
        click(d, "Commande1");
    });
    rig.Chercher->click();
    EXPECT_EQ(selected(), "gamma");
    dialogs.onNext("ChRemp", [](QDialog& d) {
        EXPECT_TRUE(static_cast<ChRemp&>(d).Replace->isEnabled());
        type(d, "Search", "beta");
        type(d, "Replace", "BETA");
        static_cast<ChRemp&>(d).Option1->click();
        static_cast<ChRemp&>(d).Check->setChecked(true);
        click(d, "Commande1");
    });
    rig.Remplacer->click();
    EXPECT_EQ(editor().toPlainText(), "alpha BETA alpha gamma alpha");
    EXPECT_EQ(shownDialogs(), 3);
}

// The editor goes on from its caret in the note shown now, never from where it once was.
TEST_F(NoteSearchTest, ContinueStartsFromTheCaretOfTheNoteShownNow) {
    answer("alpha");
    key(Qt::Key_F12);
    // The user types past the second occurrence: the next one found is the third.
    QTextCursor caret = editor().textCursor();
    caret.setPosition(17);
    editor().setTextCursor(caret);
    QTest::keyClicks(&editor(), "new ");
    key(Qt::Key_F12);
    EXPECT_EQ(selectionStart(), 27);
    EXPECT_EQ(selected(), "alpha");

    // Another note loaded while the operation was open: it is searched from its own caret.
    data.write("nt1.bnt", "one alpha");
    rig.selection().loadNote();
    key(Qt::Key_F12);
    EXPECT_EQ(selectionStart(), 4);
    key(Qt::Key_F12);
    EXPECT_EQ(barre(), "End of search.");

    // Moving to another theme of a search result makes the keys ask anew.
    search("fruit");
    editor().setFocus();
    answer("alpha");
    key(Qt::Key_F12);
    ASSERT_EQ(rig.noteSearch.state(), NoteSearch::State::Continuing);
    rig.Avant->click();
    EXPECT_EQ(rig.noteSearch.state(), NoteSearch::State::Idle);
    answer("cherry");
    editor().setFocus();
    key(Qt::Key_F12);
    EXPECT_EQ(selected(), "cherry");
}

// A text box of the toolkit keeps 32,767 characters unless told otherwise; the dialog's boxes
// take a longer text whole, pasted into them or taken from the note's selection.
TEST_F(NoteSearchTest, TextsLongerThanATextBoxKeepsAreTakenWhole) {
    // 40,003 characters, beyond the usual limit, with END at the tail, where a cut would show.
    const QString longText = QString(40000, 'x') + "END";
    QApplication::clipboard()->setText(longText);
    dialogs.onNext("ChRemp", [](QDialog& d) {
        auto& c = static_cast<ChRemp&>(d);
        // Option1 replaces everything, so the result is complete after one key: beta's 4
        // characters out, 40,003 in, 40,027 in all.
        c.Option1->click();
        type(d, "Search", "beta");
        c.Replace->setFocus();
        c.Replace->paste();
        click(d, "Commande1");
    });
    key(Qt::Key_F8);
    // Compared by size first: a cut text would otherwise fill the report.
    const QString replaced = "alpha " + longText + " alpha gamma alpha";
    EXPECT_EQ(editor().toPlainText().size(), replaced.size());
    EXPECT_TRUE(editor().toPlainText() == replaced);

    editor().selectAll();
    dialogs.onNext("ChRemp", [&](QDialog& d) {
        const QString searched = static_cast<ChRemp&>(d).Search->text();
        EXPECT_EQ(searched.size(), replaced.size());
        EXPECT_TRUE(searched == replaced);
        click(d, "Commande2");
    });
    key(Qt::Key_F12);
    EXPECT_EQ(shownDialogs(), 2);
}

} // namespace
} // namespace qb::test
