#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "platform/clock/ManualClock.h"
#include "platform/sound/LazySound.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/WaveDevice.h"
#include "platform/sound/system/WaveFile.h"
#include "platform/sound/ui/WaveDeviceButtons.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScriptedDialogHost.h"
#include "tests/support/Tone.h"
#include "vocal/Wave.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

// Handles events until the condition holds or the time is up; true when it holds.
bool waitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return condition();
}

// A PulseAudio server of the test's own, in a temporary directory: a null sink whose monitor is the
// default input, so that what is played into the sink can be recorded. It never touches the
// session's own server, and only the process started here is stopped.
class PulseServer {
public:
    PulseServer() {
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty()) {
            error_ = "pulseaudio is not installed (scripts/install-deps.sh installs it)";
            return;
        }
        QDir(dir_.path()).mkpath("home");
        QDir(dir_.path()).mkpath("run");
        QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile script(dir_.filePath("server.pa"));
        if (!script.open(QIODevice::WriteOnly)) {
            error_ = "cannot write the server's script";
            return;
        }
        // Qt Multimedia lists no monitor source as an input, so the monitor is offered again
        // under a source of its own.
        script.write("load-module module-null-sink sink_name=quillbox_test rate=44100\n"
                     "load-module module-remap-source source_name=quillbox_test_input "
                     "master=quillbox_test.monitor channels=2 "
                     "master_channel_map=front-left,front-right "
                     "channel_map=front-left,front-right\n"
                     "set-default-sink quillbox_test\n"
                     "set-default-source quillbox_test_input\n"
                     "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                     QFile::encodeName(socket()) + "\n");
        script.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir_.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir_.filePath("home/.config"));
        env.insert("XDG_RUNTIME_DIR", runtimeDir());
        env.insert("PULSE_RUNTIME_PATH", runtimeDir());
        env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        env.remove("PULSE_SERVER");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // No default script (-n), only the modules above; no daemon of its own, so that this
        // process is the server; root is allowed as an ordinary user server. Should the test die
        // without stopping it, it ends by itself half a minute after its last client.
        process_.start(program, {"-n", "-F", script.fileName(), "--daemonize=no", "--system=false",
                                 "--exit-idle-time=30", "--use-pid-file=no", "--disallow-exit=yes",
                                 "--log-target=stderr", "--log-level=info"});
        if (!process_.waitForStarted(10000)) {
            error_ = "pulseaudio did not start: " + process_.errorString().toStdString();
            return;
        }
        const bool ready = waitFor(
            [this] {
                log_ += process_.readAll();
                return log_.contains("Daemon startup complete.") ||
                       process_.state() == QProcess::NotRunning;
            },
            20000);
        if (!ready || process_.state() != QProcess::Running) {
            error_ = "pulseaudio did not come up:\n" + log_.toStdString();
        }
    }

    ~PulseServer() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

    const std::string& error() const { return error_; }
    QString socket() const { return runtimeDir() + "/native"; }
    // What the program needs to reach this server and no other; it starts none of its own.
    void useIt() const {
        QFile config(dir_.filePath("client.conf"));
        if (config.open(QIODevice::WriteOnly)) {
            config.write("autospawn = no\n");
        }
        qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(config.fileName()));
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket()));
        qputenv("PULSE_RUNTIME_PATH", QFile::encodeName(runtimeDir()));
    }

private:
    QString runtimeDir() const { return dir_.filePath("run"); }

    QTemporaryDir dir_;
    QProcess process_;
    QByteArray log_;
    std::string error_;
};

// The part of a recording after its first fifth, where the sound has surely arrived.
Pcm settled(const Pcm& sound) {
    return sound.from(sound.frames() / 5);
}

TEST(PulseAudioTest, RecordsSavesAndPlaysAVocalCommentThroughARealSoundServer) {
    PulseServer server;
    ASSERT_EQ(server.error(), "");
    server.useIt();

    DataDir data;
    data.writeRegistry("notes", "1");
    data.writeThemeFolder("notes", {{"Apple", "fruit", 1, "apple note"}});
    ManualClock clock;
    ScriptedDialogHost dialogs;
    SysCalls sys;
    Files files(sys);
    // The sound module the program loads, from beside the program.
    LazySound audio(QFileInfo(QUILLBOX_BINARY).absolutePath() + "/" + soundModuleFile);
    ASSERT_TRUE(audio.inputFormat(WaveDevice::recordingFormat).has_value())
        << "Qt Multimedia does not see the test's sound server";
    MainProgram program(Services{clock, dialogs, files, &audio, &audio.codec()},
                        Paths{QStringLiteral(QUILLBOX_SOURCE_DIR "/resources"), data.base()});
    dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
    ASSERT_TRUE(program.start());
    Feuille& w = program.window();
    w.Liste->editField()->setText("Apple");
    QTest::keyClick(w.Liste->editField(), Qt::Key_Return);
    ASSERT_EQ(w.Vocal->text(), "No vocal comment");

    Pcm heard;
    dialogs.onNext("Wave", [&](QDialog& d) {
        Wave& wave = static_cast<Wave&>(d);
        WaveDevice& device = *wave.device;
        EXPECT_EQ(wave.Panel3D1->text(), Wave::buttonWords) << "both devices are there";

        // A 1 kHz tone goes into the sink while the recorder records its monitor.
        const std::optional<AudioFormat> out = audio.outputFormat({44100, 2});
        ASSERT_TRUE(out.has_value());
        std::unique_ptr<AudioRun> sine = audio.play(tone(*out, 1000, 10), [](bool) {});
        ASSERT_NE(sine, nullptr);
        wave.MMControl1->button(WaveDevice::Button::Record)->click();
        ASSERT_EQ(device.mode(), WaveDevice::Mode::Recording);
        const qint64 wanted = device.sound().format().sampleRate; // one second
        ASSERT_TRUE(waitFor([&] { return device.sound().frames() >= wanted; }, 15000))
            << "recorded only " << device.sound().frames() << " frames";
        wave.MMControl1->button(WaveDevice::Button::Stop)->click();
        sine.reset();
        click(wave, "Save");
        EXPECT_TRUE(data.exists("nt1.wav"));
        EXPECT_EQ(w.Vocal->text(), "Vocal comment available");

        // Played back, the comment reaches the sink: its monitor hears the tone again.
        const std::optional<AudioFormat> in = audio.inputFormat({44100, 1});
        ASSERT_TRUE(in.has_value());
        heard = Pcm(*in);
        std::unique_ptr<AudioRun> ear = audio.capture(
            *in, [&](const qint16* s, qsizetype n) { heard.append(s, n); }, [] {});
        ASSERT_NE(ear, nullptr);
        wave.MMControl1->button(WaveDevice::Button::Play)->click();
        ASSERT_EQ(device.mode(), WaveDevice::Mode::Playing);
        EXPECT_TRUE(waitFor([&] { return device.mode() == WaveDevice::Mode::Stopped; }, 15000))
            << "the playback did not end";
        EXPECT_EQ(device.position(), device.sound().frames());
        ear.reset();
        click(wave, "Quit");
    });
    w.OpenVocal->click();
    ASSERT_EQ(dialogs.shown.count("Wave"), 1);

    const std::optional<Pcm> saved = WaveFile::decode(data.read("nt1.wav"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->format(), WaveDevice::recordingFormat);
    EXPECT_GE(saved->frames(), saved->format().sampleRate);
    EXPECT_GT(loudnessOf(settled(*saved)), 1000) << "the recording is silent";
    EXPECT_NEAR(frequencyOf(settled(*saved)), 1000, 20);

    EXPECT_GT(heard.frames(), heard.format().sampleRate / 2);
    EXPECT_GT(loudnessOf(heard), 500) << "the playback did not reach the sink";
    EXPECT_NEAR(frequencyOf(heard), 1000, 20);
}

} // namespace
} // namespace qb::test
