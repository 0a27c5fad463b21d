/*
 * Drives the recorder through the main window and checks what the main window makes of it: the
 * caption and icon that tell of a vocal comment, the recorder's position, the hidden date and
 * time, and the help topic. Files go to disk first, then the program starts, and a test loads a
 * theme and hands inRecorder a script to run in the open dialog. The script has to click Quit,
 * since Escape and close() leave the dialog open. Recorded sound is whatever the test feeds to the
 * audio object.
 */
#include "app/ClockDisplay.h"
#include "app/Feuille.h"
#include "platform/sound/WaveDevice.h"
#include "platform/sound/ui/WaveDeviceButtons.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/Twips.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/Tone.h"
#include "vocal/Wave.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace qb::test {
namespace {

using Button = WaveDevice::Button;

// The recorder as the main window opens it, on a folder of two themes: Apple without a vocal
// comment, Banana with one.
class VocalWindowTest : public ProgramFixture {
protected:
    void SetUp() override {
        // All files are written before start(), so that the program finds them when it opens the
        // folder. A wave file belongs to a theme by number: nt2.wav goes with Banana, number 2,
        // and no nt1.wav means Apple has no comment.
        data.writeRegistry("notes", "2");
        data.writeThemeFolder(
            "notes", {{"Apple", "fruit", 1, "apple note"}, {"Banana", "fruit", 2, "banana note"}});
        data.write("nt2.wav", WaveFile::encode(tone({11025, 1}, 440, 0.5)).value());
        ASSERT_TRUE(start());
    }

    void load(const QString& wording) {
        // keyClicks adds to the text already in the field, so a second load needs the field
        // emptied first.
        window().Liste->editField()->clear();
        QTest::keyClicks(window().Liste->editField(), wording);
        QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    }
    // Clicks OpenVocal; the script plays the user's part in Wave.
    void inRecorder(const std::function<void(Wave&)>& script) {
        bool ran = false;
        // The script has to be registered before the click that opens the dialog. It has run by
        // the time click() returns, which is why ran can be a local variable.
        dialogs.onNext("Wave", [&](QDialog& d) {
            ran = true;
            script(static_cast<Wave&>(d));
        });
        window().OpenVocal->click();
        // Without this check, a recorder that never opened would leave the script's expectations
        // unrun and the test green.
        ASSERT_TRUE(ran) << "Wave was not shown";
    }
    void press(Wave& wave, Button b) { wave.MMControl1->button(b)->click(); }

    // The indicator of the main window: its caption, and which icon file its picture is.
    QString indicator() const { return program_->window().Vocal->text(); }
    bool showsPicture(const char* file) const {
        const QImage shown = program_->window().OpenVocal->icon().pixmap(32, 32).toImage();
        const QImage expected =
            QIcon(QStringLiteral(QUILLBOX_SOURCE_DIR "/resources/") + QString::fromLatin1(file))
                .pixmap(32, 32)
                .toImage();
        // An icon that is not set and a file that cannot be read both give a null image, and two
        // null images compare equal; hence the isNull test.
        return !shown.isNull() && shown == expected;
    }
};

TEST_F(VocalWindowTest, TheIndicatorFollowsTheCommentSavedAndErasedInTheRecorder) {
    load("Apple");
    EXPECT_EQ(indicator(), "No vocal comment");
    EXPECT_TRUE(showsPicture("mail06.ico"));
    inRecorder([&](Wave& wave) {
        press(wave, Button::Record);
        ASSERT_TRUE(audio.capturing());
        audio.feed(tone({22050, 1}, 300, 0.4).samples());
        press(wave, Button::Stop);
        click(wave, "Save");
        // Checked before Quit: the indicator has to change on Save itself, with the recorder still
        // open.
        EXPECT_EQ(indicator(), "Vocal comment available");
        EXPECT_TRUE(showsPicture("mail09.ico"));
        click(wave, "Quit");
    });
    // The next loading of the theme agrees.
    load("Banana");
    load("Apple");
    EXPECT_EQ(indicator(), "Vocal comment available");
    EXPECT_TRUE(showsPicture("mail09.ico"));
    inRecorder([&](Wave& wave) {
        click(wave, "Erase");
        EXPECT_EQ(indicator(), "No vocal comment");
        EXPECT_TRUE(showsPicture("mail06.ico"));
        click(wave, "Quit");
    });
    EXPECT_FALSE(data.exists("nt1.wav"));
    EXPECT_TRUE(data.exists("nt2.wav")) << "another theme's comment";
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(VocalWindowTest, TheRecorderOpensWhereTheMainWindowStoodAtStartUpEvenAfterItMoved) {
    load("Apple");
    const QPoint startPosition = program().state().startPosition;
    // The start position was read above; a recorder placed by the window's present position would
    // be off by this move of 123 and 45 pixels.
    window().move(window().pos() + QPoint(123, 45));
    inRecorder([&](Wave& wave) {
        EXPECT_EQ(wave.pos(), twips::point(startPosition.x() + 4000, startPosition.y() + 6360));
        click(wave, "Quit");
    });
}

TEST_F(VocalWindowTest, TheDateAndTimeHideWhileTheRecorderIsShownAndComeBackCurrent) {
    load("Apple");
    clock.advance(1000);
    inRecorder([&](Wave& wave) {
        EXPECT_FALSE(window().Etiquette5->isVisible());
        EXPECT_FALSE(window().Etiquette3->isVisible());
        // Neither Escape nor the window system closes it: Quit is the way out.
        QTest::keyClick(wave.Quit, Qt::Key_Escape);
        EXPECT_TRUE(wave.isVisible());
        EXPECT_FALSE(wave.close());
        EXPECT_TRUE(wave.isVisible());
        // An hour passes while the labels are hidden, so a label merely shown again would carry an
        // old time.
        clock.advance(3600 * 1000);
        click(wave, "Quit");
        EXPECT_FALSE(wave.isVisible());
    });
    EXPECT_TRUE(window().Etiquette5->isVisible());
    EXPECT_TRUE(window().Etiquette3->isVisible());
    // The text is taken before refresh() sets the present time; if both agree, the label was
    // already current when it came back.
    const QString now = window().Etiquette3->text();
    program().clockDisplay().refresh();
    EXPECT_EQ(window().Etiquette3->text(), now) << "the time shown is the present one";
    EXPECT_FALSE(audio.capturing());
    EXPECT_FALSE(audio.playing());
}

// Which topic each control asks for is the recorder's own test; here the main window shows it.
TEST_F(VocalWindowTest, F1InTheRecorderShowsTheVocalHelpTopic) {
    load("Apple");
    inRecorder([&](Wave& wave) {
        wave.activateWindow();
        wave.Save->setFocus();
        QTest::keyClick(wave.Save, Qt::Key_F1);
        ASSERT_NE(program().helpViewer(), nullptr);
        EXPECT_EQ(program().helpViewer()->shownTopic(), 150);
        click(wave, "Quit");
    });
}

} // namespace
} // namespace qb::test
