/*
 * Drives the vocal comment window the way a user would and checks what is left behind. Each test
 * loads a theme, opens the window through inRecorder, works it in the callback and ends there with
 * Quit; the checks look at the comment's file, the indicator, the messages shown and the audio
 * double. Apple starts without a comment and owns nt1.wav, while Banana starts with one in
 * nt2.wav. Sound is fed in and collected through audio, and disk failures are injected through
 * sys, which failCall(0) sets back before Quit.
 */
#include "platform/sound/system/WaveFile.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/ControlLook.h"
#include "platform/widgets/Twips.h"
#include "tests/vocal/VocalFixture.h"
#include "vocal/VocalRecorder.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace qb::test {
namespace {

using Button = WaveDevice::Button;
using Recorder = VocalFixture;

TEST_F(Recorder, TheWindowAsDesigned) {
    load("Apple");
    inRecorder([&](Wave& wave) {
        EXPECT_EQ(wave.windowTitle(), "Vocal comment ");
        EXPECT_EQ(wave.vsInForm1->caption(), "Vocal comment ");
        const Qt::WindowFlags flags = wave.windowFlags();
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        // Sizes are written in twips, 1440 to the inch, and go through the same conversion helper
        // as the other expectations here, so no pixel count is tied to one screen scale.
        EXPECT_EQ(wave.width(), twips::toPx(5295));
        EXPECT_EQ(wave.font(), look::arial(8.25, true));

        struct Control {
            QWidget* widget;
            const char* name;
            QRect twipsRect;
            QFont font;
        };
        const Control controls[] = {
            {wave.Panel3D1, "Panel3D1", {0, 0, 5175, 270}, look::arial(8.25, false)},
            {wave.MMControl1, "MMControl1", {90, 285, 3555, 330}, wave.font()},
            {wave.Quit, "Quit", {4320, 0, 870, 225}, look::arial(8.25, false)},
            {wave.Save, "Save", {4320, 255, 390, 345}, look::arial(12, true)},
            {wave.Erase, "Erase", {4800, 255, 390, 345}, look::arial(12, true)},
        };
        for (const Control& c : controls) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.widget->objectName(), c.name);
            const QRect r = c.twipsRect;
            // The QRect only carries four twips numbers; it is taken apart again because position
            // and size must be converted to pixels before they can be compared with the geometry.
            EXPECT_EQ(c.widget->geometry(), twips::rect(r.x(), r.y(), r.width(), r.height()));
            EXPECT_EQ(c.widget->font(), c.font);
            // A property that was never set reads as an invalid QVariant, whose toInt() is 0, so
            // the panel passes both without a help context and with one of 0.
            EXPECT_EQ(c.widget->property("helpContext").toInt(),
                      c.widget == wave.Panel3D1 ? 0 : 150);
        }
        // The contents lie below the caption bar, the whole 615 twips of them inside the window.
        EXPECT_EQ(wave.MMControl1->parentWidget()->height(), twips::toPx(615));
        EXPECT_EQ(wave.Panel3D1->text(),
                  "     Rewind     Play       Pause       Stop     Record   ");
        EXPECT_EQ(wave.Quit->text(), "Quit");
        EXPECT_EQ(wave.Save->text(), "S");
        EXPECT_EQ(wave.Erase->text(), "E");
        EXPECT_EQ(wave.MMControl1->parentWidget()->palette().color(QPalette::Window),
                  QColor(192, 192, 192));

        // Five buttons left to right, each with a picture; the others the control could have
        // (next, step back, step forward, eject) are not there.
        const char* names[] = {"Rewind", "Play", "Pause", "Stop", "Record"};
        // findChildren also goes down into nested children and returns hidden ones, so a count of
        // five rules out further buttons that merely are not visible.
        QList<QToolButton*> shown = wave.MMControl1->findChildren<QToolButton*>();
        ASSERT_EQ(shown.size(), 5);
        for (int i = 0; i < 5; ++i) {
            // The index is cast straight to the enum, so names must stay in the order of the
            // enum's values, starting at 0 for Rewind.
            QToolButton* b = wave.MMControl1->button(Button(i));
            EXPECT_EQ(b->objectName(), names[i]);
            EXPECT_TRUE(b->isVisible());
            EXPECT_FALSE(b->icon().isNull());
            if (i > 0) {
                EXPECT_GT(b->x(), wave.MMControl1->button(Button(i - 1))->x());
            }
        }

        // Tab order: the control, Quit, Erase, Save.
        QList<QWidget*> order;
        QWidget* w = wave.MMControl1->button(Button::Rewind);
        // Qt's focus chain is a ring that also holds widgets which take no focus, so the inner
        // loop skips those. Eight steps cover the five buttons plus Quit, Erase and Save; a new
        // control that takes focus needs both a higher count and an entry in expected.
        for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) {
            while (w->focusPolicy() == Qt::NoFocus) {
                w = w->nextInFocusChain();
            }
            order << w;
        }
        const QList<QWidget*> expected = {wave.MMControl1->button(Button::Rewind),
                                          wave.MMControl1->button(Button::Play),
                                          wave.MMControl1->button(Button::Pause),
                                          wave.MMControl1->button(Button::Stop),
                                          wave.MMControl1->button(Button::Record),
                                          wave.Quit,
                                          wave.Erase,
                                          wave.Save};
        EXPECT_EQ(order, expected);
        click(wave, "Quit");
    });
}

TEST_F(Recorder, OpensAtItsPlaceFromWhereTheMainWindowStoodAtStartUp) {
    load("Apple");
    // The two positions differ on purpose: the window must be placed from startPosition, giving
    // 5500 by 7260 twips, and the later move of the main window to 321, 123 must have no effect.
    state.startPosition = QPoint(1500, 900);
    mainWindow.move(321, 123);
    inRecorder([&](Wave& wave) {
        EXPECT_EQ(wave.pos(), twips::point(1500 + 4000, 900 + 6360));
        click(wave, "Quit");
    });
}

TEST_F(Recorder, ARecordingSavedBecomesTheThemesCommentAndPlaysAtOnce) {
    load("Apple");
    EXPECT_FALSE(indicated());
    const Pcm spoken = tone({22050, 1}, 300, 0.4);
    inRecorder([&](Wave& wave) {
        EXPECT_EQ(wave.device->fileName(), data.path("nt1.wav"));
        record(wave, spoken);
        // Recording alone keeps the sound in the device; the file may appear only with Save.
        EXPECT_FALSE(data.exists("nt1.wav"));
        click(wave, "Save");
        EXPECT_TRUE(data.exists("nt1.wav"));
        EXPECT_TRUE(indicated());
        // Play plays the new comment without the window being opened again.
        press(wave, Button::Play);
        ASSERT_TRUE(audio.playing());
        audio.playToEnd();
        // What was played is in the output's format, so the recording is converted to that format
        // before the samples are compared. The file, checked after the window closes, is compared
        // without conversion because it keeps the recorded format.
        EXPECT_EQ(audio.played.samples(), spoken.convertedTo(*audio.output).samples());
        click(wave, "Quit");
    });
    EXPECT_EQ(WaveFile::decode(data.read("nt1.wav"))->samples(), spoken.samples());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The next loading of the theme agrees.
    load("Banana");
    load("Apple");
    EXPECT_TRUE(indicated());
}

TEST_F(Recorder, EraseAfterSaveRemovesTheFileAndASecondEraseChangesNothing) {
    load("Apple");
    inRecorder([&](Wave& wave) {
        record(wave, tone({22050, 1}, 300, 0.2));
        click(wave, "Save");
        click(wave, "Erase");
        EXPECT_FALSE(data.exists("nt1.wav"));
        EXPECT_FALSE(indicated());
        EXPECT_EQ(wave.device->mode(), WaveDevice::Mode::Stopped) << "opened again";
        EXPECT_TRUE(wave.device->sound().isEmpty());

        // The file is already gone here. Erasing again must count as done rather than as a
        // failure, which is why no message at all is expected at the end.
        click(wave, "Erase");
        EXPECT_FALSE(data.exists("nt1.wav"));
        EXPECT_FALSE(indicated());
        EXPECT_EQ(wave.device->mode(), WaveDevice::Mode::Stopped);
        click(wave, "Quit");
    });
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(data.exists("nt2.wav")) << "another theme's comment";
}

TEST_F(Recorder, AnExistingCommentPlaysAndErasesWithoutConfirmation) {
    load("Banana");
    EXPECT_TRUE(indicated());
    inRecorder([&](Wave& wave) {
        press(wave, Button::Play);
        audio.playToEnd();
        // The pitch identifies Banana's own comment; the tolerance of 5 leaves room for the
        // measurement and for conversion to the output format.
        EXPECT_NEAR(frequencyOf(audio.played), 440, 5);
        click(wave, "Erase");
        click(wave, "Quit");
    });
    EXPECT_FALSE(data.exists("nt2.wav"));
    EXPECT_FALSE(indicated());
    EXPECT_EQ(dialogs.shown.count("Wave"), 1);
}

// The main window hides its date and time while the recorder says it is shown.
TEST_F(Recorder, SaysItIsShownUntilQuitWhichAloneClosesIt) {
    load("Apple");
    inRecorder([&](Wave& wave) {
        EXPECT_EQ(recorderShown, QList<bool>({true}));
        // Neither Escape nor the window system closes it: Quit is the way out.
        QTest::keyClick(wave.Quit, Qt::Key_Escape);
        EXPECT_TRUE(wave.isVisible());
        // QWidget::close() returns false when the close event was ignored, so this checks the
        // refusal itself and the next line its effect.
        EXPECT_FALSE(wave.close());
        EXPECT_TRUE(wave.isVisible());
        EXPECT_EQ(recorderShown, QList<bool>({true}));
        click(wave, "Quit");
        EXPECT_FALSE(wave.isVisible());
    });
    // The whole list is compared, so a repeated or missing announcement fails as well: one true on
    // opening and one false on Quit.
    EXPECT_EQ(recorderShown, QList<bool>({true, false}));
    EXPECT_FALSE(audio.capturing());
    EXPECT_FALSE(audio.playing());
}

TEST_F(Recorder, UnloadStopsWhatRunsAndLetsAnUnsavedRecordingGo) {
    load("Apple");
    inRecorder([&](Wave& wave) {
        press(wave, Button::Record);
        // Samples have arrived and Stop is not pressed, so Quit meets a capture that is still
        // running and has something to lose.
        audio.feed(tone({22050, 1}, 300, 0.2).samples());
        click(wave, "Quit");
    });
    EXPECT_FALSE(audio.capturing());
    EXPECT_FALSE(data.exists("nt1.wav"));
    EXPECT_FALSE(indicated());
}

TEST_F(Recorder, SaveWithNothingRecordedWritesNoFileAndTheIndicatorFollowsTheFile) {
    load("Apple");
    inRecorder([&](Wave& wave) {
        click(wave, "Save");
        click(wave, "Quit");
    });
    EXPECT_FALSE(data.exists("nt1.wav"));
    EXPECT_FALSE(indicated());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, VocalRecorder::nothingRecorded);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].title, "Quillbox 2.20");

    // An existing comment saved unchanged stays as it is, without a word.
    load("Banana");
    // Here the device already holds the comment loaded from the file, so Save has sound to work
    // with and gives no message. The count checked below is still the 1 left by the Apple half.
    inRecorder([&](Wave& wave) {
        click(wave, "Save");
        click(wave, "Quit");
    });
    EXPECT_EQ(data.read("nt2.wav"), bananaComment());
    EXPECT_TRUE(indicated());
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(Recorder, AFailedSaveTellsTheUserKeepsTheOldCommentAndTheRecording) {
    struct Case {
        const char* wording;
        const char* file;
        bool indicated;
    };
    // One theme with a comment and one without: after a failed save the first must keep its old
    // file, and the second must still have none.
    const Case cases[] = {{"Banana", "nt2.wav", true}, {"Apple", "nt1.wav", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wording);
        load(c.wording);
        // For Apple there is no file and this is empty, which is how the loop below knows whether
        // the file should exist after a failure.
        const QByteArray old = data.read(c.file);
        const Pcm spoken = tone({22050, 1}, 300, 0.2);
        // Every system call of the save fails in turn, until the save gets through.
        bool written = false;
        // Round n makes the nth system call of the save fail. If a save made five calls, rounds 1
        // to 5 would fail and round 6 would get through and end the loop; the limit of 40 stops a
        // save that never succeeds. Each round opens the window anew and records again, so no
        // round depends on the sound of the one before.
        for (int n = 1; !written && n < 40; ++n) {
            const qsizetype before = dialogs.messages.size();
            inRecorder([&](Wave& wave) {
                record(wave, spoken);
                sys.failCall(n);
                click(wave, "Save");
                sys.failCall(0);
                // Success is judged by silence. A save that failed without telling the user would
                // end the loop too, and would then be caught by the comparison of the file's
                // samples after it.
                written = dialogs.messages.size() == before;
                if (!written) {
                    SCOPED_TRACE("call " + std::to_string(n));
                    EXPECT_EQ(dialogs.messages.last().text, VocalRecorder::saveFailed);
                    EXPECT_EQ(data.read(c.file), old);
                    EXPECT_EQ(data.exists(c.file), !old.isEmpty());
                    EXPECT_EQ(indicated(), c.indicated);
                    // The recording is still there to be saved again.
                    EXPECT_EQ(wave.device->sound().samples(), spoken.samples());
                }
                click(wave, "Quit");
            });
        }
        ASSERT_TRUE(written);
        EXPECT_EQ(WaveFile::decode(data.read(c.file))->samples(), spoken.samples());
        EXPECT_TRUE(indicated());
        // The names looked for begin with a dot, and QDir leaves such files out on Unix unless
        // Hidden is asked for.
        EXPECT_EQ(QDir(data.base()).entryList({".nt*"}, QDir::Files | QDir::Hidden), QStringList())
            << "no temporary file left behind";
    }
}

TEST_F(Recorder, AFailedEraseTellsTheUserAndTheIndicatorStillShowsTheFile) {
    load("Banana");
    inRecorder([&](Wave& wave) {
        // The failure is armed only after the window has opened, so it strikes the first system
        // call counted from here, which belongs to the erase.
        sys.failCall(1);
        click(wave, "Erase");
        sys.failCall(0);
        EXPECT_EQ(wave.device->mode(), WaveDevice::Mode::Stopped);
        click(wave, "Quit");
    });
    EXPECT_TRUE(data.exists("nt2.wav"));
    EXPECT_TRUE(indicated());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, VocalRecorder::eraseFailed);
}

// Save and Erase failing as a disk error or a full disk would: the user is told, the comment on
// disk is the old one with no temporary beside it, and the indicator shows it.
TEST_F(Recorder, SaveAndEraseThatFailTellTheUserAndKeepTheOldComment) {
    struct Case {
        const char* button;
        FailingSysCalls::Call call;
        const char* message;
    };
    const Case cases[] = {{"Save", FailingSysCalls::Call::Write, VocalRecorder::saveFailed},
                          {"Erase", FailingSysCalls::Call::Unlink, VocalRecorder::eraseFailed}};
    // Loading once is enough for all four rounds, two buttons with two errors each, because every
    // round must leave the comment exactly as it found it.
    load("Banana");
    const Pcm spoken = tone({22050, 1}, 300, 0.2);
    for (const Case& c : cases) {
        for (const int error : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(c.button) + ": " + std::strerror(error));
            dialogs.messages.clear();
            inRecorder([&](Wave& wave) {
                // Recording first gives Save something new to write, so that a kept old comment is
                // proof that the failure did not replace it.
                record(wave, spoken);
                sys.failFirst(c.call, error);
                click(wave, c.button);
                // This shows that the intended call was reached and failed; without it, a message
                // with some other cause could satisfy the test.
                EXPECT_EQ(sys.failed(), c.call);
                sys.failCall(0);
                click(wave, "Quit");
            });
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text, c.message);
            EXPECT_EQ(data.read("nt2.wav"), bananaComment());
            EXPECT_EQ(Files::leftoverTemporaries(files.names(data.base())), QStringList());
            EXPECT_TRUE(indicated());
        }
    }
}

// The comment's file went, only the sync of its directory failed: the indicator follows the file,
// and the user is told the erase took place but may come undone, not that it failed.
TEST_F(Recorder, AnEraseTheDiskDidNotConfirmIsToldAsDone) {
    load("Banana");
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        // The erase really removes the file, so the second round needs it put back before it can
        // start.
        data.write("nt2.wav", bananaComment());
        dialogs.messages.clear();
        inRecorder([&](Wave& wave) {
            // Only the sync is made to fail, so the unlink before it takes effect and the file is
            // gone when the error is reported.
            sys.failFirst(FailingSysCalls::Call::Fsync, error);
            click(wave, "Erase");
            EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Fsync);
            sys.failCall(0);
            click(wave, "Quit");
        });
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text,
                  "Disk error: the vocal comment was erased, but the disk did not confirm it.");
        EXPECT_FALSE(data.exists("nt2.wav"));
        EXPECT_FALSE(indicated());
    }
}

TEST_F(Recorder, WithoutASoundDeviceTheWindowSaysSoAndItsButtonsAreOff) {
    struct Case {
        const char* what;
        bool input, output;
        const char* text;
        bool record, play;
    };
    // Each row gives the devices present, the text expected in the panel, and whether Record and
    // Play may be used. Record needs only the input and Play only the output, so losing one leaves
    // the other working.
    const Case cases[] = {
        {"no device", false, false, Wave::noDevice, false, false},
        {"no input", false, true, Wave::noInput, false, true},
        {"no output", true, false, Wave::noOutput, true, false},
    };
    load("Banana");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.input = c.input ? std::optional(AudioFormat{22050, 1}) : std::nullopt;
        audio.output = c.output ? std::optional(AudioFormat{44100, 2}) : std::nullopt;
        inRecorder([&](Wave& wave) {
            EXPECT_EQ(wave.Panel3D1->text(), c.text);
            EXPECT_EQ(wave.MMControl1->button(Button::Record)->isEnabled(), c.record);
            EXPECT_EQ(wave.MMControl1->button(Button::Play)->isEnabled(), c.play);
            // Buttons that are off are pressed as well, to show that nothing starts. With no
            // output, for example, Record starts a capture and the press on Play must leave it
            // running.
            press(wave, Button::Record);
            press(wave, Button::Play);
            EXPECT_EQ(audio.capturing(), c.record);
            EXPECT_EQ(audio.playing(), c.play);
            press(wave, Button::Stop);
            click(wave, "Quit");
        });
    }
    EXPECT_EQ(data.read("nt2.wav"), bananaComment());
}

TEST_F(Recorder, ADeviceLostWhileRecordingIsToldInTheWindow) {
    load("Apple");
    inRecorder([&](Wave& wave) {
        press(wave, Button::Record);
        audio.feed(tone({22050, 1}, 300, 0.2).samples());
        // The device fails without Stop having been pressed, so the samples fed above must survive
        // the loss for the save below to write a file.
        audio.failCapture();
        EXPECT_EQ(wave.Panel3D1->text(), Wave::noInput);
        EXPECT_FALSE(wave.MMControl1->button(Button::Record)->isEnabled());
        // What was recorded before can still be saved.
        click(wave, "Save");
        click(wave, "Quit");
    });
    EXPECT_TRUE(data.exists("nt1.wav"));
}

TEST_F(Recorder, AnUnreadableCommentIsToldAndCanBeErasedOrRecordedOver) {
    // The damaged file has to be in place before the theme is loaded. It begins like a RIFF file
    // but holds no sound that could be decoded.
    data.write("nt2.wav", "RIFF and nothing else");
    load("Banana");
    inRecorder([&](Wave& wave) {
        EXPECT_EQ(wave.Panel3D1->text(), Wave::unreadable);
        EXPECT_FALSE(wave.MMControl1->button(Button::Play)->isEnabled());
        record(wave, tone({22050, 1}, 300, 0.2));
        click(wave, "Save");
        EXPECT_EQ(wave.Panel3D1->text(), Wave::buttonWords);
        click(wave, "Quit");
    });
    EXPECT_TRUE(WaveFile::decode(data.read("nt2.wav")).has_value());
}

TEST_F(Recorder, F1AsksForTheVocalHelpTopic) {
    load("Apple");
    inRecorder([&](Wave& wave) {
        // The casts give the braced list one element type, which a range-based for needs. Record
        // is a button inside MMControl1, so it also shows that F1 works from a child of the
        // control that carries the help context.
        for (QWidget* control : {static_cast<QWidget*>(wave.Save), static_cast<QWidget*>(wave.Quit),
                                 static_cast<QWidget*>(wave.MMControl1->button(Button::Record))}) {
            // The window is activated before each key press because a widget only receives the
            // keyboard focus while its window is active.
            wave.activateWindow();
            control->setFocus();
            QTest::keyClick(control, Qt::Key_F1);
        }
        click(wave, "Quit");
    });
    // One request per control is expected, each with the number 150 that the controls carry as
    // helpContext.
    EXPECT_EQ(helpAsked, QList<int>({150, 150, 150}));
}

} // namespace
} // namespace qb::test
