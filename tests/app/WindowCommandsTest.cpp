/*
 * Checks the main window's own commands: help, the about request, when Paste is offered, quitting,
 * minimizing, and the caption bar in its role as title bar. The program starts on a folder written
 * with no themes, so tests enable the controls they need or show a theme themselves. Commands
 * arrive as clicks, keys or emitted signals, and results are read from the widgets, the help
 * viewer, the printer and signal spies.
 */
#include "app/Feuille.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "tests/support/ProgramFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace qb::test {
namespace {

class WindowCommands : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes");
        data.writeFolder("notes", {});
        ASSERT_TRUE(start());
    }
};

TEST_F(WindowCommands, F1ShowsTheHelpTopicOfTheFocusedControl) {
    const std::pair<QWidget*, int> cases[] = {{window().Liste, 130},
                                              {window().Quitter, 130},
                                              {window().Editor, 140},
                                              {window().Coller, 140},
                                              {window().OpenVocal, 150}};
    window().Vocal->setEnabled(true);
    for (const auto& [control, topic] : cases) {
        // A disabled widget cannot take the focus, so the control is enabled first. The key goes
        // to focusWidget() because a control may pass its focus on to a widget inside it.
        control->setEnabled(true);
        control->setFocus();
        QTest::keyClick(window().focusWidget(), Qt::Key_F1);
        ASSERT_NE(program().helpViewer(), nullptr);
        EXPECT_EQ(program().helpViewer()->shownTopic(), topic)
            << control->objectName().toStdString();
    }
}

TEST_F(WindowCommands, TheHelpButtonSendsF1) {
    window().Editor->setEnabled(true);
    window().Editor->setFocus();
    // Topic 140 is the editor's, so the help button has to answer for the control that had the
    // focus, not for the caption bar.
    window().vsInForm1->button(1, 1)->click();
    ASSERT_NE(program().helpViewer(), nullptr);
    EXPECT_EQ(program().helpViewer()->shownTopic(), 140);
    EXPECT_TRUE(program().helpViewer()->isVisible());
}

TEST_F(WindowCommands, TheAboutRequestShowsTheSplashAgain) {
    dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
    emit window().vsInForm1->aboutRequested();
    // The first entry comes from start(), the second from the request.
    EXPECT_EQ(dialogs.shown, QStringList({"Salut", "Salut"}));
}

TEST_F(WindowCommands, PasteIsOfferedOnActivationOnlyWithTextAndAnEditor) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText("some text");
    // The conditions are tried one by one: text without a note, a note without text, then both.
    // Even with both, Paste stays off until the window is activated again, as the clipboard is
    // looked at then.
    emit window().activated();
    EXPECT_FALSE(window().Coller->isEnabled()); // no note to paste into
    clipboard.clear();
    program().current().show("Apple", -1);
    EXPECT_FALSE(window().Coller->isEnabled());
    // Text put on the clipboard meanwhile is found when the window comes back.
    clipboard.setText("some text");
    EXPECT_FALSE(window().Coller->isEnabled());
    emit window().vsInForm1->reactivated();
    EXPECT_TRUE(window().Coller->isEnabled());
}

TEST_F(WindowCommands, QuitRestoresTheOrientationAndSaysGoodbye) {
    QSignalSpy finished(&program(), &MainProgram::finished);
    // Landscape is set first so that Portrait after the click can only come from quitting.
    program().printer().setOrientation(QPageLayout::Landscape);
    window().Quitter->click();
    EXPECT_EQ(program().printer().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(barre(), "End of Quillbox.");
    // An assertion, because at(0) below needs an entry to read.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(WindowCommands, TheMinimizeButtonMinimizesTheWindow) {
    window().vsInForm1->button(1, 0)->click();
    EXPECT_TRUE(window().isMinimized());
}

// The caption bar is the window's title bar: the window system draws none above it, the task bar
// keeps the program's title, a drag on the bar moves the window, and the window system's close
// request (Alt+F4 too) goes where it always went.
TEST_F(WindowCommands, TheCaptionBarIsTheOnlyTitleBar) {
    Feuille& w = window();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w.windowTitle(), "QUILLBox 2.20");

    w.move(100, 80);
    const QPoint grip(w.vsInForm1->width() / 2, 5);
    QTest::mousePress(w.vsInForm1, Qt::LeftButton, {}, grip);
    // Built by hand to say that the left button is held while no button changes. The drag of (30,
    // 20) takes the window from (100, 80) to (130, 100).
    QMouseEvent drag(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)),
                     QPointF(w.vsInForm1->mapToGlobal(grip + QPoint(30, 20))), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.vsInForm1, &drag);
    QTest::mouseRelease(w.vsInForm1, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(w.pos(), QPoint(130, 100));

    QSignalSpy closing(&w, &Feuille::closeRequested);
    // The window refuses to close by itself and emits closeRequested instead, once for each
    // request.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(closing.count(), 1);
}

} // namespace
} // namespace qb::test
