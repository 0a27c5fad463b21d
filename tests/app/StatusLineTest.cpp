#include "platform/widgets/StatusLine.h"
#include "app/Feuille.h"
#include "app/Tips.h"
#include "platform/clock/Timer.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Panel3D.h"
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace qb::test {
namespace {

class StatusLineTest : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes");
        data.writeFolder("notes", {});
        // A fatal failure in SetUp keeps the test body from running, so no test touches a program
        // that did not start.
        ASSERT_TRUE(start());
        clock.advance(10000); // the start-up message has gone
    }
    StatusLine& status() { return program().status(); }

    // The pointer moves over a point of a control, as the window system delivers it.
    void hover(QWidget* over, QPoint at = {2, 2}) {
        QMouseEvent move(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers before it returns and does not take ownership, which is why the event
        // can live on the stack.
        QApplication::sendEvent(over, &move);
    }
    void press(QWidget* on, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), on->mapToGlobal(QPointF(2, 2)),
                      button, button, Qt::NoModifier);
        QApplication::sendEvent(on, &e);
    }
    // Only the double-click event is sent, without the press that precedes a real one; a press on
    // the message label would put up a tip of its own.
    void doubleClick(QWidget* on) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), on->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &e);
    }
    // A point of the window's surface where no control stands.
    QPoint bare() const { return QPoint(5, 430); }
};

// The second message restarts the delay: said at 1000 ms, it is still there at 3499 and gone at
// 3500. Counted from the first message, it would have vanished at 2500.
TEST_F(StatusLineTest, AMessageStaysTwoAndAHalfSecondsAfterTheLastChange) {
    status().say("first");
    clock.advance(1000);
    status().say("second");
    clock.advance(2000);
    EXPECT_EQ(barre(), "second");
    clock.advance(499);
    EXPECT_EQ(barre(), "second");
    clock.advance(1);
    EXPECT_EQ(barre(), "");
    // Once the text is blanked the timer must be at rest too, both by its own flag and in the
    // clock's list of armed timers.
    EXPECT_FALSE(status().timing().isEnabled());
    EXPECT_FALSE(clock.isArmed(status().timing()));
}

TEST_F(StatusLineTest, DoubleClickHidesMessagesUntilTheNextDoubleClick) {
    QLabel* b = window().Barre;
    status().say("visible");
    EXPECT_TRUE(status().messagesVisible());
    doubleClick(b);
    // Hiding paints the text in the background colour. The label goes on receiving messages, so
    // the tip below is found in its text although nobody can see it.
    EXPECT_EQ(b->palette().color(QPalette::WindowText), b->palette().color(QPalette::Window));
    hover(window().Quitter);
    EXPECT_EQ(barre(), "Quit and save.");
    EXPECT_FALSE(status().messagesVisible());
    doubleClick(b);
    EXPECT_EQ(b->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(StatusLineTest, EachEnabledCommandNamesItselfExactly) {
    Feuille& w = window();
    for (QWidget* c : w.findChildren<QWidget*>()) {
        c->setEnabled(true);
    }
    const std::pair<QWidget*, const char*> tips[] = {
        {w.Ajouter, "First, name the theme."},
        {w.Modifier, "First, select the theme."},
        {w.Supprimer, "First, select the theme."},
        {w.Quitter, "Quit and save."},
        {w.Couper, "Cut the highlighted text."},
        {w.Copier, "Copy the highlighted text."},
        {w.Coller, "Paste the copied text."},
        {w.Importer, "Import a text file."},
        {w.Fontes, "Character (left button) et color (right)."},
        {w.Annuler, "Cancel the previous edition actions."},
        {w.Rétablir, "Restore the cancelled edition actions."},
        {w.Imprimer, "Print the current theme."},
        {w.Chercher, "Search a wording in the note."},
        {w.Remplacer, "Replace a wording."},
        {w.SQL, "To search in the abstract."},
        {w.Vocal, "Vocal notes manager."},
    };
    for (const auto& [control, tip] : tips) {
        status().say({});
        hover(control);
        EXPECT_EQ(barre(), tip) << control->objectName().toStdString();
        // A screen reader gives the same tip in the control's description.
        EXPECT_TRUE(control->accessibleDescription().endsWith(QString::fromUtf8(tip)))
            << control->objectName().toStdString();
    }
    press(w.Barre);
    EXPECT_EQ(barre(), "Double-click to remove.");
    EXPECT_EQ(w.Barre->accessibleDescription(), "Status. Double-click to remove.");
    press(w.Etiquette3);
    EXPECT_EQ(barre(), "Folder used !");
    EXPECT_EQ(w.Etiquette3->accessibleDescription(), "Time. Folder used !");
}

// Both commands are disabled after the start; hovering them must neither show a tip nor wipe the
// message already there.
TEST_F(StatusLineTest, ADisabledCommandShowsNoTip) {
    status().say("kept");
    hover(window().Couper);
    hover(window().SQL);
    EXPECT_EQ(barre(), "kept");
}

TEST_F(StatusLineTest, HeldThemeTipsComeBackOnlyOverTheBareWindow) {
    Feuille& w = window();
    // As in a folder with themes: disabled, they would count as the bare window.
    w.Modifier->setEnabled(true);
    w.Supprimer->setEnabled(true);
    program().tips().holdThemeTips();
    status().say("The theme is saved.");
    hover(w.Ajouter);
    hover(w.Modifier);
    hover(w.Supprimer);
    EXPECT_EQ(barre(), "The theme is saved.");
    // Other tips are never held back, and passing over them does not re-arm the theme tips.
    hover(w.Quitter);
    EXPECT_EQ(barre(), "Quit and save.");
    hover(w.Ajouter);
    EXPECT_EQ(barre(), "Quit and save.");
    hover(w.client, bare());
    EXPECT_FALSE(program().tips().tipHold());
    hover(w.Ajouter);
    EXPECT_EQ(barre(), "First, name the theme.");
}

TEST_F(StatusLineTest, ADisabledControlOnTheWindowCountsAsBackgroundButNotOneInAFrame) {
    Feuille& w = window();
    // The assertions on enabled state are preconditions: an enabled control would not exercise the
    // background rule. SQL stands in a frame and leaves the hold in place, while Editor stands on
    // the window itself and releases it.
    ASSERT_FALSE(w.SQL->isEnabled());
    program().tips().holdThemeTips();
    hover(w.SQL);
    EXPECT_TRUE(program().tips().tipHold());
    ASSERT_FALSE(w.Editor->isEnabled());
    hover(w.Editor);
    EXPECT_FALSE(program().tips().tipHold());
}

// The pointer moves over disabled controls as the window system delivers it, to whatever stands
// under it in the window: one placed on the window itself counts as the bare window and lets the
// theme tips show again; one inside the toolbar band, the search frame or the vocal panel does not.
TEST_F(StatusLineTest, ThePointerOverADisabledControlOnTheWindowReArmsTheThemeTips) {
    Feuille& w = window();
    const auto over = [&w](QWidget* control, QPoint at) {
        QTest::mouseMove(w.windowHandle(), control->mapTo(&w, at));
    };
    const auto centre = [](QWidget* control) { return control->rect().center(); };
    const struct {
        QWidget* control;
        QPoint at;
        bool reArms;
    } cases[] = {
        {w.Couper, centre(w.Couper), true},
        {w.Copier, centre(w.Copier), true},
        {w.Coller, centre(w.Coller), true},
        {w.Fontes, centre(w.Fontes), true},
        {w.Annuler, centre(w.Annuler), true},
        {w.Rétablir, centre(w.Rétablir), true},
        {w.Imprimer, centre(w.Imprimer), true},
        {w.Chercher, centre(w.Chercher), true},
        {w.Remplacer, centre(w.Remplacer), true},
        {w.Modifier, centre(w.Modifier), true},
        {w.Supprimer, centre(w.Supprimer), true},
        {w.Détails, centre(w.Détails), true},
        {w.Editor, centre(w.Editor), true},
        // The vocal panel's own surface, beside the button it holds.
        {w.Vocal, QPoint(10, w.Vocal->height() / 2), true},
        {w.Importer, centre(w.Importer), false},
        {w.SQL, centre(w.SQL), false},
        {w.OpenVocal, centre(w.OpenVocal), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        ASSERT_FALSE(c.control->isEnabled());
        // The pointer comes from the Add button, whose command has just spoken.
        over(w.Ajouter, centre(w.Ajouter));
        program().tips().holdThemeTips();
        status().say("Already exists!");
        over(c.control, c.at);
        EXPECT_EQ(program().tips().tipHold(), !c.reArms);
        over(w.Ajouter, centre(w.Ajouter));
        EXPECT_EQ(barre(), c.reArms ? "First, name the theme." : "Already exists!");
    }
}

TEST_F(StatusLineTest, TheClockShowsTheDateAndTimeEverySecond) {
    // Emptying the label first means that the time found below was written by the one-second tick.
    window().Etiquette3->clear();
    clock.advance(1000);
    const QLocale locale = QLocale::system();
    EXPECT_EQ(window().Etiquette5->text(),
              locale.toString(clock.now().date(), QLocale::LongFormat));
    // Only the minute is looked for, which leaves the layout of the time open. The number has no
    // leading zero, but minute 5 is still found as "5" inside "05".
    EXPECT_TRUE(window().Etiquette3->text().contains(QString::number(clock.now().time().minute())));
}

} // namespace
} // namespace qb::test
