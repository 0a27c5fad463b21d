/*
 * Sets off the main window's commands by key, click or emitted signal and checks what each one
 * leaves behind: a help topic, a dialog, an enabled button, a printer setting or a window state.
 * The program is started on an empty "notes" folder before each test. Help depends on the focused
 * control, and pasting on both the clipboard and the editor, so those are set up before the
 * command is given.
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
        // A disabled widget cannot take the focus, and the topic is chosen by focus.
        control->setEnabled(true);
        control->setFocus();
        // The key goes to the widget that really holds the focus, which may be an inner part of
        // the control.
        QTest::keyClick(window().focusWidget(), Qt::Key_F1);
        // Fatal, because the pointer is dereferenced on the next line.
        ASSERT_NE(program().helpViewer(), nullptr);
        EXPECT_EQ(program().helpViewer()->shownTopic(), topic)
            << control->objectName().toStdString();
    }
}

TEST_F(WindowCommands, TheHelpButtonSendsF1) {
    window().Editor->setEnabled(true);
    // With the focus in the editor the expected topic is 140; a button that ignored the focus, or
    // took it for itself, would not lead there.
    window().Editor->setFocus();
    window().vsInForm1->button(1, 1)->click();
    ASSERT_NE(program().helpViewer(), nullptr);
    EXPECT_EQ(program().helpViewer()->shownTopic(), 140);
    EXPECT_TRUE(program().helpViewer()->isVisible());
}

TEST_F(WindowCommands, TheAboutRequestShowsTheSplashAgain) {
    // The answer is queued before the request, since the dialog is shown and closed while the
    // signal is being handled. The first "Salut" in the list below comes from the program's start.
    dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
    emit window().vsInForm1->aboutRequested();
    EXPECT_EQ(dialogs.shown, QStringList({"Salut", "Salut"}));
}

TEST_F(WindowCommands, PasteIsOfferedOnActivationOnlyWithTextAndAnEditor) {
    QGuiApplication::clipboard()->setText("some text");
    emit window().activated();
    // Text on the clipboard is not enough while the editor is disabled. The second half enables
    // the editor and uses the caption bar's signal, so both ways of coming back to the window are
    // covered.
    EXPECT_FALSE(window().Coller->isEnabled());
    window().Editor->setEnabled(true);
    emit window().vsInForm1->reactivated();
    EXPECT_TRUE(window().Coller->isEnabled());
}

TEST_F(WindowCommands, QuitRestoresTheOrientationAndSaysGoodbye) {
    QSignalSpy finished(&program(), &MainProgram::finished);
    // Landscape is set so that finding Portrait afterwards shows a real change.
    program().printer().setOrientation(QPageLayout::Landscape);
    window().Quitter->click();
    EXPECT_EQ(program().printer().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(barre(), "End of Quillbox.");
    ASSERT_EQ(finished.count(), 1);
    // The signal's first argument is the exit code, 0 for a normal end.
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(WindowCommands, TheMinimizeButtonMinimizesTheWindow) {
    window().vsInForm1->button(1, 0)->click();
    EXPECT_TRUE(window().isMinimized());
}

} // namespace
} // namespace qb::test
