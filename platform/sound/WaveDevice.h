#pragma once

#include "platform/sound/Pcm.h"
#include "platform/sound/WaveCodec.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace qb {

class AudioBackend;
class AudioRun;
class Files;

// The multimedia control over the wave-audio device: it opens a file name, records into it and
// plays it, and saves the recording when told. Commands finish before they return, so the control
// has no completion notices to give. Its row of buttons (WaveDeviceButtons) shows it.
class WaveDevice : public QObject {
    Q_OBJECT
public:
    static constexpr char waveAudio[] = "WaveAudio";
    // What a new recording is made in, when the input device takes it.
    static constexpr AudioFormat recordingFormat{22050, 1};

    // The five commands, left to right as the buttons show them.
    enum class Button { Rewind, Play, Pause, Stop, Record };
    static constexpr int buttonCount = 5;
    enum class Mode { NotOpen, Stopped, Playing, Recording, PlayingPaused, RecordingPaused };
    enum class Opened { Empty, FromFile, Unreadable, WrongDeviceType };
    enum class Saved { Written, AlreadyInFile, NothingRecorded, Failed, NotOpen };

    // The codec reads and writes the files. Without a backend the control has no device: it opens
    // files but neither records nor plays.
    WaveDevice(Files& files, WaveCodec codec, AudioBackend* audio, QObject* parent = nullptr);
    ~WaveDevice() override;

    bool notify() const { return notify_; }
    void setNotify(bool on) { notify_ = on; }
    bool wait() const { return wait_; }
    void setWait(bool on) { wait_ = on; }
    bool shareable() const { return shareable_; }
    void setShareable(bool on) { shareable_ = on; }
    QString deviceType() const { return deviceType_; }
    void setDeviceType(const QString& type) { deviceType_ = type; }
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // "Open": the file's sound when it exists, else an empty recording to record into. An open
    // device is closed first. The input and output devices are looked up afresh.
    Opened open();
    // "Save": writes the recording to the file name atomically; a failed write leaves the file as
    // it was and the recording in the control. A recording that is already the file's content is
    // not written again, and nothing is written when nothing was recorded.
    Saved save();
    // "Close": stops what runs and lets the sound go.
    void close();

    Mode mode() const { return mode_; }
    bool canRecord() const { return input_.has_value(); }
    bool canPlay() const { return output_.has_value(); }
    const Pcm& sound() const { return sound_; }
    qint64 position() const { return position_; }
    // Whether the command can be given now: a button that cannot is off.
    bool isEnabled(Button which) const;

    // What the buttons do.
    void rewind();
    void play();
    void pause();
    void stop();
    void record();

signals:
    // The input or output device went away while in use.
    void devicesChanged();
    // The mode changed, or what can be given with it.
    void changed();

private:
    void setMode(Mode mode);
    void endRun();
    void received(const qint16* samples, qsizetype count);
    void playbackEnded(bool completed);
    void captureFailed();
    qint64 playedFrames() const;

    Files& files_;
    WaveCodec codec_;
    AudioBackend* audio_;
    bool notify_ = false;
    bool wait_ = true;
    bool shareable_ = false;
    QString deviceType_;
    QString fileName_;

    Mode mode_ = Mode::NotOpen;
    Pcm sound_;
    bool changed_ = false;
    qint64 position_ = 0;
    std::optional<AudioFormat> input_;
    std::optional<AudioFormat> output_;
    std::unique_ptr<AudioRun> run_;
    // The playback's own format and where in the sound it began.
    AudioFormat playFormat_;
    qint64 playStart_ = 0;
};

} // namespace qb
