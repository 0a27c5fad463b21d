#include "core/ProgramState.h"
#include "platform/clock/ManualClock.h"
#include "platform/sound/LazySound.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/WaveDevice.h"
#include "platform/sound/system/WaveFile.h"
#include "platform/sound/ui/WaveDeviceButtons.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/Panel3D.h"
#include "tests/support/DataDir.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogHost.h"
#include "tests/support/Tone.h"
#include "vocal/VocalRecorder.h"
#include "vocal/Wave.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>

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
// default input, so that what is played into the sink can be recorded, and a listener on the sink
// that hears everything played into it from the start. It never touches the session's own server,
// and only the processes started here are stopped.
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
            return;
        }
        listen(env);
    }

    ~PulseServer() {
        if (listener_.state() != QProcess::NotRunning) {
            listener_.terminate();
            listener_.waitForFinished(5000);
        }
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

    const std::string& error() const { return error_; }
    // What the sink played so far, in the recording format, as the listener heard it.
    qint64 heardFrames() const {
        return qint64(heard_.size()) /
               qint64(sizeof(qint16) * size_t(WaveDevice::recordingFormat.channels));
    }
    Pcm heard() const {
        std::vector<qint16> samples(size_t(heard_.size()) / sizeof(qint16));
        std::memcpy(samples.data(), heard_.constData(), samples.size() * sizeof(qint16));
        return Pcm(WaveDevice::recordingFormat, std::move(samples));
    }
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

    // An idle null sink renders two seconds of sound ahead of the clock at once: a stream that
    // joins finds that sound gone by and then waits up to two seconds for more, so that recordings
    // would start late or not at all. A device paces itself by the clock; the listener asks for
    // ten milliseconds, which keeps the sink rendering in small steps as a sound card would.
    void listen(QProcessEnvironment env) {
        const QString program = QStandardPaths::findExecutable("parec");
        if (program.isEmpty()) {
            error_ = "parec is not installed (scripts/install-deps.sh installs pulseaudio-utils)";
            return;
        }
        env.insert("PULSE_SERVER", "unix:" + socket());
        listener_.setProcessEnvironment(env);
        // Should the test die, the listener goes with it, and the server then ends by itself.
        listener_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        QObject::connect(&listener_, &QProcess::readyReadStandardOutput,
                         [this] { heard_ += listener_.readAllStandardOutput(); });
        const AudioFormat format = WaveDevice::recordingFormat;
        listener_.start(program, {"--device=quillbox_test.monitor", "--latency-msec=10",
                                  "--format=s16le", "--rate=" + QString::number(format.sampleRate),
                                  "--channels=" + QString::number(format.channels)});
        // Once a fifth of a second has come, the sink keeps the listener's pace.
        const bool flowing =
            listener_.waitForStarted(10000) &&
            waitFor([this] { return heardFrames() >= WaveDevice::recordingFormat.sampleRate / 5; },
                    20000);
        if (!flowing) {
            log_ += process_.readAll();
            error_ = "nothing came from the sink:\n" +
                     listener_.readAllStandardError().toStdString() + log_.toStdString();
        }
    }

    QTemporaryDir dir_;
    QProcess process_;
    QProcess listener_;
    QByteArray heard_;
    QByteArray log_;
    std::string error_;
};

// A tone whose pitch steps up by 100 Hz every tenth of a second, through three seconds, so that a
// fifth of a second of it tells where in those three seconds it was taken.
Pcm staircase(AudioFormat format, double seconds) {
    Pcm all(format);
    for (int step = 0; step < int(seconds * 10); ++step) {
        const Pcm part = tone(format, 400 + 100 * (step % 30), 0.1);
        all.append(part.samples().data(), qsizetype(part.samples().size()));
    }
    return all;
}

Pcm stretch(const Pcm& sound, qint64 from, qint64 frames) {
    Pcm part = sound.from(from);
    part.truncate(frames);
    return part;
}

struct Match {
    qint64 at = -1;
    // 1: the same sound; 0: nothing alike.
    double likeness = 0;
};

// Where the first fifth of a second of the recording lies in what the sink played, looked for a
// second either side of where it should be. Both are mono at the same rate.
Match whereBegins(const Pcm& recording, const Pcm& played, qint64 near) {
    const qint64 length = recording.format().sampleRate / 5;
    const qint64 reach = recording.format().sampleRate;
    const std::vector<qint16>& a = recording.samples();
    const std::vector<qint16>& b = played.samples();
    Match best;
    if (recording.frames() < length) {
        return best;
    }
    double own = 0;
    for (qint64 i = 0; i < length; ++i) {
        own += double(a[size_t(i)]) * a[size_t(i)];
    }
    for (qint64 at = std::max<qint64>(0, near - reach);
         at <= near + reach && at + length <= played.frames(); ++at) {
        double both = 0;
        double theirs = 0;
        for (qint64 i = 0; i < length; ++i) {
            const double v = b[size_t(at + i)];
            both += double(a[size_t(i)]) * v;
            theirs += v * v;
        }
        const double likeness = own > 0 && theirs > 0 ? both / std::sqrt(own * theirs) : 0;
        if (likeness > best.likeness) {
            best = {at, likeness};
        }
    }
    return best;
}

// Qt Multimedia reaches the sound server once per process and never again, so the tests of one
// process share one server.
class PulseAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<PulseServer>(); }
    static void TearDownTestSuite() { server_.reset(); }
    // The recorder on the comment of a theme that has none yet.
    void SetUp() override {
        ASSERT_EQ(server_->error(), "");
        server_->useIt();
        ASSERT_TRUE(audio.inputFormat(WaveDevice::recordingFormat).has_value())
            << "Qt Multimedia does not see the test's sound server";
        QObject::connect(&recorder, &VocalRecorder::commentChanged, &recorder,
                         [this] { indicated = data.exists("nt1.wav"); });
    }
    // Opens the recorder; the script plays the user's part in Wave.
    void inRecorder(const std::function<void(Wave&)>& script) {
        dialogs.onNext("Wave", [&](QDialog& d) { script(static_cast<Wave&>(d)); });
        recorder.open();
        ASSERT_EQ(dialogs.shown.count("Wave"), 1);
    }

    PulseServer& server = *server_;
    DataDir data;
    ManualClock clock;
    ScriptedDialogHost dialogs;
    SysCalls sys;
    Files files{sys};
    // The sound module the program loads, from beside the program.
    LazySound audio{QFileInfo(QUILLBOX_BINARY).absolutePath() + "/" + soundModuleFile};
    ProgramState state;
    QWidget mainWindow;
    VocalRecorder recorder{mainWindow, [this] { return data.path("nt1.wav"); }, state,
                           Services{clock, dialogs, files, &audio, &audio.codec()}};
    // Whether the main window's indicator, as the recorder keeps it, shows a comment.
    bool indicated = false;

private:
    static inline std::unique_ptr<PulseServer> server_;
};

// The part of a recording after its first fifth, where the sound has surely arrived.
Pcm settled(const Pcm& sound) {
    return sound.from(sound.frames() / 5);
}

TEST_F(PulseAudioTest, RecordsSavesAndPlaysAVocalCommentThroughARealSoundServer) {
    Pcm heard;
    inRecorder([&](Wave& wave) {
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
        EXPECT_TRUE(indicated);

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

TEST_F(PulseAudioTest, ARecordingBeginsWithWhatWasPlayingWhenRecordWasPressed) {
    const qint64 second = WaveDevice::recordingFormat.sampleRate;
    qint64 pressedAt = -1;
    inRecorder([&](Wave& wave) {
        WaveDevice& device = *wave.device;
        const std::optional<AudioFormat> out = audio.outputFormat({44100, 2});
        ASSERT_TRUE(out.has_value());
        std::unique_ptr<AudioRun> stairs = audio.play(staircase(*out, 6), [](bool) {});
        ASSERT_NE(stairs, nullptr);
        // The user listens for a while with the recorder open before pressing Record.
        const qint64 before = server.heardFrames();
        ASSERT_TRUE(waitFor(
            [&] {
                const qint64 now = server.heardFrames();
                return now >= before + second &&
                       loudnessOf(stretch(server.heard(), now - second / 10, second / 10)) > 1000;
            },
            10000))
            << "the staircase does not reach the sink";
        pressedAt = server.heardFrames();
        wave.MMControl1->button(WaveDevice::Button::Record)->click();
        ASSERT_TRUE(waitFor([&] { return device.sound().frames() >= second; }, 10000))
            << "recorded only " << device.sound().frames() << " frames";
        wave.MMControl1->button(WaveDevice::Button::Stop)->click();
        stairs.reset();
        click(wave, "Save");
        click(wave, "Quit");
    });
    ASSERT_GE(pressedAt, 0);

    const std::optional<Pcm> saved = WaveFile::decode(data.read("nt1.wav"));
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->format(), WaveDevice::recordingFormat);
    const Pcm heard = server.heard();
    const Match begins = whereBegins(*saved, heard, pressedAt);
    ASSERT_GT(begins.likeness, 0.9) << "the recording's start is not what the sink played";
    const double late = double(begins.at - pressedAt) * 1000 / double(second);
    EXPECT_LE(std::abs(late), 50) << "the recording begins " << late
                                  << " ms after Record was pressed: it starts at "
                                  << frequencyOf(stretch(*saved, 0, second / 20)) << " Hz, while "
                                  << frequencyOf(stretch(heard, pressedAt, second / 20))
                                  << " Hz was playing at the press";
}

} // namespace
} // namespace qb::test
