/*
 * Sends synthetic key events to the main window's controls and checks where the focus lands, what
 * text changes and which command runs. The fixture starts the program on a small folder and brings
 * up a theme by typing it, so the tests begin from a state reached with the keyboard. A test then
 * puts the focus on a control, presses a key, and reads the window's focus, the database table or
 * the record of dialogs shown. Where a key or click opens a dialog, its handler is queued
 * beforehand, because it runs while the dialog is up.
 */
#include "app/Feuille.h"
#include "output/NoteOutput.h"
#include "output/PrintCommand.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace qb::test {
namespace {

// A folder of two themes; Apple is current, its abstract and note open to typing.
class KeyboardTest : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "2");
        data.writeThemeFolder(
            "notes", {{"Apple", "fruit", 1, "apple note"}, {"Banana", "yellow", 2, "banana note"}});
        ASSERT_TRUE(start());
        load("Apple");
    }
    // The field is cleared first because keyClicks adds to what is there: loading Banana after
    // Apple would otherwise submit both words run together. Return is what submits the wording.
    void load(const QString& wording) {
        window().Liste->editField()->clear();
        QTest::keyClicks(window().Liste->editField(), wording);
        QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    }
    // Asks the window rather than the application, so the answer holds even when the window system
    // has not made the window active.
    QWidget* focused() { return window().focusWidget(); }
};

// Started, the window takes the typing in its list, whatever the window system focuses first.
class KeyboardStart : public ProgramFixture {};

TEST_F(KeyboardStart, TheWindowOpensWithTheTypingGoingToTheList) {
    data.writeRegistry("notes", "1");
    data.writeThemeFolder("notes", {{"Apple", "fruit", 1, "apple note"}});
    ASSERT_TRUE(start());
    EXPECT_EQ(window().focusWidget(), window().Liste->editField());
}

TEST_F(KeyboardTest, TabWalksTheWindowInItsOrderAndThenTheCaptionBarsButtons) {
    Feuille& w = window();
    // Order matters here, since the lists are compared element by element. The caption bar comes
    // last, row by row: (0, 0) to (0, 2), then (1, 0) to (1, 2).
    const QList<QWidget*> expected = {w.Liste->editField(),
                                      w.Ajouter,
                                      w.Supprimer,
                                      w.Couper,
                                      w.Copier,
                                      w.Coller,
                                      w.Fontes,
                                      w.Détails,
                                      w.Modifier,
                                      w.Quitter,
                                      w.Imprimer,
                                      w.OpenVocal,
                                      w.Editor,
                                      w.Chercher,
                                      w.Remplacer,
                                      w.Annuler,
                                      w.Rétablir,
                                      w.SQL,
                                      w.Avant,
                                      w.Arrière,
                                      w.Importer,
                                      w.vsInForm1->button(0, 0),
                                      w.vsInForm1->button(0, 1),
                                      w.vsInForm1->button(0, 2),
                                      w.vsInForm1->button(1, 0),
                                      w.vsInForm1->button(1, 1),
                                      w.vsInForm1->button(1, 2)};
    QList<QWidget*> walked;
    QWidget* at = w.Liste->editField();
    // Qt's focus chain is a ring, so the walk ends on returning to the list's field; testing at
    // the bottom lets that field be recorded first. The size limit stops the walk once it holds
    // one widget more than expected, which is enough to make the comparison fail.
    do {
        // The chain also passes through widgets that Tab skips, such as labels, so only those
        // whose policy has the Tab bit are kept.
        if (at->focusPolicy() & Qt::TabFocus) {
            walked << at;
        }
        at = at->nextInFocusChain();
    } while (at != w.Liste->editField() && walked.size() <= expected.size());
    EXPECT_EQ(walked, expected);
}

TEST_F(KeyboardTest, TabLeavesTheAbstractAndTypesATabInTheNote) {
    Feuille& w = window();
    w.Détails->setFocus();
    // With the cursor at the end, a tab typed by mistake would show up as "fruit" followed by a
    // tab.
    QTest::keyClick(w.Détails, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.Détails, Qt::Key_Tab);
    EXPECT_EQ(focused(), w.Modifier);
    EXPECT_EQ(w.Détails->toPlainText(), "fruit");
    w.Détails->setFocus();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
    QTest::keyClick(w.Détails, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), w.Fontes);
    EXPECT_EQ(w.Détails->toPlainText(), "fruit");

    w.Editor->setFocus();
    QTest::keyClick(w.Editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.Editor, Qt::Key_Tab);
    EXPECT_EQ(focused(), w.Editor);
    EXPECT_EQ(w.Editor->toPlainText(), "apple note\t");
    // Plain Tab is text in the note, so Ctrl+Tab is the way out; the text check at the end shows
    // that neither direction typed anything more.
    QTest::keyClick(w.Editor, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), w.Chercher);
    w.Editor->setFocus();
    QTest::keyClick(w.Editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focused(), w.OpenVocal);
    EXPECT_EQ(w.Editor->toPlainText(), "apple note\t");
}

// The context-menu key and Shift+F10 on a focused control press its right button.
TEST_F(KeyboardTest, TheMenuKeyActsAsTheRightButton) {
    Feuille& w = window();
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"menu key", Qt::Key_Menu, Qt::NoModifier},
                {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        // The record of dialogs grows, so without this the second pass would find two names
        // instead of one.
        dialogs.shown.clear();
        dialogs.onNext("ColorDialog", [](QDialog&) {});
        w.Fontes->setFocus();
        QTest::keyClick(w.Fontes, k.key, k.modifiers);
        EXPECT_EQ(dialogs.shown, QStringList({"ColorDialog"}));
        EXPECT_EQ(focused(), w.Editor);
    }
    // Each deletion needs its theme loaded first: Banana goes with the menu key and leaves Apple,
    // then Apple goes with Shift+F10 and leaves the table empty.
    load("Banana");
    w.Supprimer->setFocus();
    QTest::keyClick(w.Supprimer, Qt::Key_Menu);
    EXPECT_EQ(data.tableWordings("notes"), QStringList({"Apple"}));
    load("Apple");
    w.Supprimer->setFocus();
    QTest::keyClick(w.Supprimer, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(data.tableWordings("notes"), QStringList());
    // F10 alone, and the space bar, keep what they did: the left button's message.
    w.Supprimer->setFocus();
    QTest::keyClick(w.Supprimer, Qt::Key_Space);
    EXPECT_EQ(data.tableWordings("notes"), QStringList());
}

TEST_F(KeyboardTest, TheCaptionBarsButtonsArePressedWithTheSpaceBar) {
    Feuille& w = window();
    bool shown = false;
    dialogs.onNext("Newf", [&](QDialog&) { shown = true; });
    QToolButton* newFolder = w.vsInForm1->button(0, 0);
    // Importer comes just before the caption bar in the Tab order, so a single Tab must reach the
    // bar's first button.
    w.Importer->setFocus();
    QTest::keyClick(w.Importer, Qt::Key_Tab);
    ASSERT_EQ(focused(), newFolder);
    QTest::keyClick(newFolder, Qt::Key_Space);
    EXPECT_TRUE(shown);
}

// Enter prints: the print button is the dialog's default button, wherever the focus is.
TEST_F(KeyboardTest, EnterInThePrintDialogPrints) {
    // One of the three starting points is AnnulerImp, a button itself: Return must print there
    // too, not press the button that has the focus.
    for (const char* focus : {"NBC", "Tous", "AnnulerImp"}) {
        SCOPED_TRACE(focus);
        dialogs.onNext("IMPRIM", [&](QDialog& d) {
            auto* on = d.findChild<QWidget*>(focus);
            on->setFocus();
            QTest::keyClick(on, Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
        });
        // The handler runs inside this click, so the choices read afterwards are those of the
        // dialog just closed.
        window().Imprimer->click();
        EXPECT_EQ(program().output().printing().lastChoices().go, 1);
        EXPECT_EQ(program().output().printing().lastChoices().copies, 1);
    }
}

} // namespace
} // namespace qb::test
