/*
 * Drives WaveDevice through its buttons with a synthetic sound device and a real file in a
 * temporary directory. A test puts a file in place or leaves it out, calls open(), presses
 * buttons, and plays or feeds frames by hand. It then reads back the mode, the buttons that are
 * on, the sound in memory and the bytes on disk. State carries through a test: the place where one
 * step leaves the sound is where the next play or recording begins.
 */
#include "platform/sound/WaveDevice.h"
#include "platform/sound/system/WaveFile.h"
#include "platform/sound/ui/WaveDeviceButtons.h"
#include "platform/storage/Files.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/SyntheticAudio.h"
#include "tests/support/Tone.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

using Button = WaveDevice::Button;
using Mode = WaveDevice::Mode;

class WaveDeviceTest : public ::testing::Test {
protected:
    // Both settings are made before open(), but the opening is left to each test, which has to put
    // its file or its devices in place first.
    void SetUp() override {
        device.setDeviceType(WaveDevice::waveAudio);
        device.setFileName(path());
    }

    QString path() const { return dir.filePath("nt7.wav"); }
    void writeFile(const QByteArray& bytes) const {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::optional<Pcm> saved() const { return WaveFile::decode(fileBytes()); }
    void writeTone(AudioFormat format, double hertz, double seconds) const {
        writeFile(WaveFile::encode(tone(format, hertz, seconds)).value());
    }

    // click() does nothing on a disabled button, which the test of missing devices relies on.
    void press(Button b) { buttons.button(b)->click(); }
    // The buttons the user can press, left to right.
    std::string usable() const {
        // In the order of the Button values, since the loop turns its index into a Button.
        const char* names[] = {"rewind", "play", "pause", "stop", "record"};
        std::string out;
        for (int i = 0; i < WaveDevice::buttonCount; ++i) {
            if (buttons.button(Button(i))->isEnabled()) {
                out += out.empty() ? "" : " ";
                out += names[i];
            }
        }
        return out;
    }
    // Records the sound through the record button, as the input device delivers it.
    void recordSound(const Pcm& sound) {
        press(Button::Record);
        ASSERT_TRUE(audio.capturing());
        const std::vector<qint16>& s = sound.samples();
        // Half of the samples, rounded down to whole frames so that no frame is split between the
        // two pieces: 10 stereo samples give 10 / 2 / 2 * 2 = 4, then 6.
        const auto half =
            s.size() / 2 / size_t(sound.format().channels) * size_t(sound.format().channels);
        audio.feed(std::vector<qint16>(s.begin(), s.begin() + qsizetype(half)));
        audio.feed(std::vector<qint16>(s.begin() + qsizetype(half), s.end()));
        press(Button::Stop);
    }

    // The order matters: files is built on sys, device on files and audio, and buttons on device,
    // so each is built before and destroyed after the one that uses it.
    QTemporaryDir dir;
    FailingSysCalls sys;
    Files files{sys};
    SyntheticAudio audio;
    WaveDevice device{files, WaveFile::codec(), &audio};
    WaveDeviceButtons buttons{device};
};

TEST_F(WaveDeviceTest, RecordsANewCommentAndSavesIt) {
    EXPECT_EQ(device.open(), WaveDevice::Opened::Empty);
    EXPECT_EQ(device.mode(), Mode::Stopped);
    EXPECT_EQ(usable(), "record");
    ASSERT_FALSE(audio.asked.empty());
    EXPECT_EQ(audio.asked.front(), (AudioFormat{22050, 1}));

    press(Button::Record);
    EXPECT_EQ(device.mode(), Mode::Recording);
    EXPECT_EQ(usable(), "pause stop");
    const Pcm spoken = tone({22050, 1}, 300, 0.5);
    audio.feed(spoken.samples());
    press(Button::Stop);
    EXPECT_FALSE(audio.capturing());
    EXPECT_EQ(usable(), "rewind play record");
    EXPECT_FALSE(QFile::exists(path())) << "nothing is written before Save";

    EXPECT_EQ(device.save(), WaveDevice::Saved::Written);
    const std::optional<Pcm> file = saved();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->format(), (AudioFormat{22050, 1}));
    EXPECT_EQ(file->samples(), spoken.samples());
}

TEST_F(WaveDeviceTest, RecordsInTheFormatNearestToTheWantedOneThatTheInputTakes) {
    // The input takes this format, and the recording is kept in it with no conversion to 22050 Hz
    // mono.
    audio.input = AudioFormat{48000, 2};
    device.open();
    const Pcm spoken = tone({48000, 2}, 300, 0.25);
    recordSound(spoken);
    ASSERT_EQ(device.save(), WaveDevice::Saved::Written);
    ASSERT_TRUE(saved().has_value());
    EXPECT_EQ(saved()->format(), (AudioFormat{48000, 2}));
    EXPECT_EQ(saved()->samples(), spoken.samples());
}

TEST_F(WaveDeviceTest, PlaysACommentInTheFormatTheOutputTakes) {
    writeTone({11025, 1}, 1000, 1.0);
    EXPECT_EQ(device.open(), WaveDevice::Opened::FromFile);
    EXPECT_EQ(usable(), "rewind play record");
    press(Button::Play);
    ASSERT_TRUE(audio.playing());
    EXPECT_EQ(usable(), "rewind pause stop");
    audio.playToEnd();
    EXPECT_FALSE(audio.playing());
    EXPECT_EQ(device.mode(), Mode::Stopped);
    // The place counts frames of the comment, 11025 for one second, while the output gets 44100
    // for the same second. The small tolerances leave room for resampling; a rate left unconverted
    // would turn 1000 Hz into 4000.
    EXPECT_EQ(device.position(), 11025);
    EXPECT_EQ(audio.played.format(), (AudioFormat{44100, 2}));
    EXPECT_NEAR(double(audio.played.frames()), 44100, 4);
    EXPECT_NEAR(frequencyOf(audio.played), 1000, 5);

    // Play at the end plays the comment again from its beginning.
    press(Button::Play);
    audio.playToEnd();
    // played goes on collecting over both runs, hence twice the frames and twice the tolerance.
    EXPECT_NEAR(double(audio.played.frames()), 2 * 44100, 8);
}

TEST_F(WaveDeviceTest, PauseAndStopKeepThePlaceAndRewindGoesBackToTheStart) {
    writeTone({22050, 1}, 1000, 1.0);
    device.open();
    press(Button::Play);
    audio.playFrames(22050); // half a second at the output's 44,100 Hz
    press(Button::Pause);
    EXPECT_EQ(device.mode(), Mode::PlayingPaused);
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(usable(), "rewind play stop");
    audio.playFrames(1000);
    EXPECT_EQ(audio.played.frames(), 22050) << "a paused device plays nothing";

    press(Button::Play);
    EXPECT_FALSE(audio.paused());
    audio.playFrames(22050 / 2);
    press(Button::Stop);
    // 22050 and 11025 output frames make 33075, or 16537.5 frames at the file's rate. The integer
    // division here gives 16537, so the device has to round down too.
    EXPECT_EQ(device.position(), 22050 * 3 / 4);
    press(Button::Play);
    audio.playToEnd();
    EXPECT_NEAR(double(audio.played.frames()), 44100, 4) << "the rest plays, nothing twice";

    press(Button::Rewind);
    EXPECT_EQ(device.position(), 0);
}

TEST_F(WaveDeviceTest, RecordingReplacesWhatFollowsThePlaceAndPauseHoldsIt) {
    writeTone({22050, 1}, 1000, 1.0);
    device.open();
    const Pcm first = tone({22050, 1}, 500, 0.2);
    recordSound(first);
    // Opening puts the place at 0, so 0.2 seconds of recording replace the whole second of the
    // file, with no old tail kept.
    EXPECT_EQ(device.sound().samples(), first.samples()) << "recorded over from the start";

    press(Button::Record);
    const Pcm second = tone({22050, 1}, 250, 0.2);
    audio.feed(second.samples());
    press(Button::Pause);
    EXPECT_EQ(usable(), "stop record");
    // Sound that arrives while paused is dropped. Record then resumes the same recording instead
    // of starting over.
    audio.feed(tone({22050, 1}, 2000, 0.1).samples());
    press(Button::Record);
    EXPECT_EQ(device.mode(), Mode::Recording);
    press(Button::Stop);
    std::vector<qint16> both = first.samples();
    both.insert(both.end(), second.samples().begin(), second.samples().end());
    EXPECT_EQ(device.sound().samples(), both) << "recorded on at the end, nothing while paused";
}

TEST_F(WaveDeviceTest, RecordingOverAFileOfAnotherFormatKeepsItsStartInTheInputFormat) {
    writeTone({8000, 2}, 1000, 1.0);
    device.open();
    press(Button::Play);
    audio.playFrames(44100 / 2);
    press(Button::Stop);
    EXPECT_EQ(device.position(), 4000);
    recordSound(tone({22050, 1}, 1000, 0.5));
    EXPECT_EQ(device.sound().format(), (AudioFormat{22050, 1}));
    // The kept half second becomes 11025 frames at 22050 Hz mono, and the recording adds 11025.
    // Both parts are 1000 Hz, so a start kept without conversion would pull the measured pitch
    // away.
    EXPECT_NEAR(double(device.sound().frames()), 22050, 2);
    EXPECT_NEAR(frequencyOf(device.sound()), 1000, 5);
}

TEST_F(WaveDeviceTest, AButtonWithoutItsDeviceIsOff) {
    struct Case {
        const char* what;
        bool input, output;
        const char* usable;
    };
    const Case cases[] = {
        {"both devices", true, true, "rewind play record"},
        {"no input", false, true, "rewind play"},
        {"no output", true, false, "rewind record"},
        {"no device", false, false, "rewind"},
    };
    writeTone({22050, 1}, 1000, 0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional stands for a missing device. It is set before open(), which looks for
        // the devices again each time, even when already open.
        audio.input = c.input ? std::optional(AudioFormat{22050, 1}) : std::nullopt;
        audio.output = c.output ? std::optional(AudioFormat{44100, 2}) : std::nullopt;
        EXPECT_EQ(device.open(), WaveDevice::Opened::FromFile);
        EXPECT_EQ(device.canRecord(), c.input);
        EXPECT_EQ(device.canPlay(), c.output);
        EXPECT_EQ(usable(), c.usable);
        if (!c.input) {
            press(Button::Record);
        }
        if (!c.output) {
            press(Button::Play);
        }
        EXPECT_EQ(device.mode(), Mode::Stopped);
    }
    // Having no sound system at all is allowed: the file still opens, but nothing can be played or
    // recorded.
    WaveDevice silent(files, WaveFile::codec(), nullptr);
    silent.setDeviceType(WaveDevice::waveAudio);
    silent.setFileName(path());
    EXPECT_EQ(silent.open(), WaveDevice::Opened::FromFile);
    EXPECT_FALSE(silent.canRecord());
    EXPECT_FALSE(silent.canPlay());
}

TEST_F(WaveDeviceTest, SaveWritesNothingWhenThereIsNothingNew) {
    device.open();
    EXPECT_EQ(device.save(), WaveDevice::Saved::NothingRecorded);
    EXPECT_FALSE(QFile::exists(path()));
    press(Button::Record);
    press(Button::Stop);
    EXPECT_EQ(device.save(), WaveDevice::Saved::NothingRecorded) << "recording without sound";
    EXPECT_FALSE(QFile::exists(path()));

    // A comment from elsewhere, opened and saved unchanged, keeps its bytes and its 8-bit samples.
    QByteArray bytes = WaveFile::encode(tone({11025, 2}, 1000, 0.1)).value();
    bytes[0] = 'R';
    writeFile(bytes);
    EXPECT_EQ(device.open(), WaveDevice::Opened::FromFile);
    // AlreadyInFile and not Written: the file is left alone rather than encoded again, which could
    // change its bytes.
    EXPECT_EQ(device.save(), WaveDevice::Saved::AlreadyInFile);
    EXPECT_EQ(fileBytes(), bytes);

    WaveDevice closed(files, WaveFile::codec(), &audio);
    EXPECT_EQ(closed.save(), WaveDevice::Saved::NotOpen);
}

TEST_F(WaveDeviceTest, AFailedSaveLeavesTheOldCommentAndKeepsTheRecording) {
    writeTone({22050, 1}, 1000, 0.5);
    const QByteArray old = fileBytes();
    device.open();
    const Pcm spoken = tone({22050, 1}, 300, 0.3);
    recordSound(spoken);
    int n = 1;
    // Each round makes a later system call fail than the one before, until a save gets through.
    // The limit of 50 keeps a save that never succeeds from looping for ever.
    for (;; ++n) {
        sys.failCall(n);
        const WaveDevice::Saved result = device.save();
        if (result == WaveDevice::Saved::Written) {
            break;
        }
        SCOPED_TRACE("call " + std::to_string(n) + " fails");
        ASSERT_EQ(result, WaveDevice::Saved::Failed);
        EXPECT_EQ(fileBytes(), old);
        // Hidden files are listed too, as a temporary file may start with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nt7.wav"})
            << "no temporary file left behind";
        // The recording has to survive each failure, or the next round would have nothing to save.
        EXPECT_EQ(device.sound().samples(), spoken.samples());
        ASSERT_LT(n, 50);
    }
    EXPECT_GT(n, 3) << "the save went through the failing system calls";
    EXPECT_EQ(saved()->samples(), spoken.samples());
}

TEST_F(WaveDeviceTest, ADeviceThatGivesUpStopsItsButtonsAndKeepsTheSound) {
    device.open();
    QSignalSpy changed(&device, &WaveDevice::devicesChanged);
    press(Button::Record);
    audio.feed(tone({22050, 1}, 300, 0.2).samples());
    audio.failCapture();
    EXPECT_EQ(device.mode(), Mode::Stopped);
    EXPECT_FALSE(audio.capturing());
    EXPECT_EQ(changed.count(), 1);
    // What came in before the failure stays: 0.2 * 22050 = 4410 frames. Record is off from here
    // until the next open().
    EXPECT_EQ(device.sound().frames(), 4410);
    EXPECT_EQ(usable(), "rewind play");

    press(Button::Play);
    audio.failPlayback();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(usable(), "rewind");

    // A device that will not start is off too, and opening again looks for the devices afresh.
    device.open();
    // Set after open(), so the device is found there and the failure comes only when Record is
    // pressed. The count goes from 2 to 3, so opening again gives no signal of its own.
    audio.refuseStart = true;
    press(Button::Record);
    EXPECT_EQ(device.mode(), Mode::Stopped);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_FALSE(device.canRecord());
}

TEST_F(WaveDeviceTest, OpensTheWaveAudioDeviceOnlyAndReadsItsSettingsBack) {
    device.setNotify(false);
    device.setWait(true);
    device.setShareable(false);
    device.setFileName("/first/nt1.wav");
    device.setFileName(path());
    EXPECT_EQ(device.fileName(), path());
    EXPECT_FALSE(device.notify());
    EXPECT_TRUE(device.wait());
    EXPECT_FALSE(device.shareable());

    device.setDeviceType("CDAudio");
    // The type is judged by open(), not by the setter, and a wrong one leaves the device closed
    // with all buttons off.
    EXPECT_EQ(device.open(), WaveDevice::Opened::WrongDeviceType);
    EXPECT_EQ(device.mode(), Mode::NotOpen);
    EXPECT_EQ(usable(), "");
}

TEST_F(WaveDeviceTest, CloseLetsAnUnsavedRecordingGoAndAnUnreadableFileOpensEmpty) {
    device.open();
    recordSound(tone({22050, 1}, 300, 0.2));
    device.close();
    EXPECT_EQ(device.mode(), Mode::NotOpen);
    EXPECT_EQ(usable(), "");
    // The recording was never saved, so there is still no file and the device opens empty.
    EXPECT_EQ(device.open(), WaveDevice::Opened::Empty);
    EXPECT_TRUE(device.sound().isEmpty());

    writeFile("RIFF, but not a sound");
    // A file that does not decode still lets the user record, and saving then replaces it.
    EXPECT_EQ(device.open(), WaveDevice::Opened::Unreadable);
    EXPECT_EQ(usable(), "record");
    recordSound(tone({22050, 1}, 300, 0.2));
    EXPECT_EQ(device.save(), WaveDevice::Saved::Written);
    EXPECT_TRUE(saved().has_value());
}

} // namespace
} // namespace qb::test
