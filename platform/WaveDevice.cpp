/*
 * Plays and records one sound held in memory, loading it from a wave file and saving it back. The
 * mode decides which operations act, and setMode also decides which buttons are enabled. run_ is
 * the playback or capture in progress; its callbacks come back through received, playbackEnded and
 * captureFailed. open must succeed before play, record or save does its work. position_, counted
 * in frames of the sound, is where playing or recording next begins. An input or output that fails
 * is given up until the next open.
 */
#include "platform/WaveDevice.h"

#include "platform/AudioBackend.h"
#include "platform/Files.h"
#include "platform/WaveFile.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

namespace qb {
namespace {

struct ButtonLook {
    const char* name;
    const char* picture;
};
// Left to right, as the control shows them.
constexpr ButtonLook buttonLooks[WaveDevice::buttonCount] = {
    {"Rewind", ":/wave_rewind.ico"}, {"Play", ":/wave_play.ico"},     {"Pause", ":/wave_pause.ico"},
    {"Stop", ":/wave_stop.ico"},     {"Record", ":/wave_record.ico"},
};

} // namespace

WaveDevice::WaveDevice(Files& files, AudioBackend* audio, QWidget* parent)
    : QWidget(parent), files_(files), audio_(audio) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < buttonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(buttonLooks[i].name);
        // The buttons show only their pictures; a screen reader says what each does.
        b->setAccessibleName(buttonLooks[i].name);
        b->setIcon(QIcon(buttonLooks[i].picture));
        b->setIconSize(QSize(16, 16));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(b);
        buttons_[i] = b;
    }
    connect(button(Button::Rewind), &QToolButton::clicked, this, &WaveDevice::rewind);
    connect(button(Button::Play), &QToolButton::clicked, this, &WaveDevice::play);
    connect(button(Button::Pause), &QToolButton::clicked, this, &WaveDevice::pause);
    connect(button(Button::Stop), &QToolButton::clicked, this, &WaveDevice::stop);
    connect(button(Button::Record), &QToolButton::clicked, this, &WaveDevice::record);
    setMode(Mode::NotOpen);
}

WaveDevice::~WaveDevice() {
    endRun();
}

// A file that cannot be read or decoded still leaves the device open, with an empty sound; only a
// wrong device type leaves it closed.
WaveDevice::Opened WaveDevice::open() {
    close();
    if (deviceType_.compare(waveAudio, Qt::CaseInsensitive) != 0) {
        return Opened::WrongDeviceType;
    }
    // Asked anew at each open, so an input or output given up after a failure gets another chance.
    input_ = audio_ != nullptr ? audio_->inputFormat(recordingFormat) : std::nullopt;
    output_ = audio_ != nullptr ? audio_->outputFormat(recordingFormat) : std::nullopt;
    Opened opened = Opened::Empty;
    sound_ = Pcm(input_.value_or(recordingFormat));
    if (files_.exists(fileName_)) {
        const std::optional<QByteArray> bytes = files_.read(fileName_);
        std::optional<Pcm> decoded = bytes ? WaveFile::decode(*bytes) : std::nullopt;
        if (decoded) {
            sound_ = std::move(*decoded);
            opened = Opened::FromFile;
        } else {
            opened = Opened::Unreadable;
        }
    }
    setMode(Mode::Stopped);
    return opened;
}

WaveDevice::Saved WaveDevice::save() {
    if (mode_ == Mode::NotOpen) {
        return Saved::NotOpen;
    }
    // Ends a running recording first, so the sound no longer grows while it is encoded.
    stop();
    if (sound_.isEmpty()) {
        return Saved::NothingRecorded;
    }
    if (!changed_) {
        return Saved::AlreadyInFile;
    }
    const std::optional<QByteArray> bytes = WaveFile::encode(sound_);
    if (!bytes || !files_.replace(fileName_, *bytes)) {
        return Saved::Failed;
    }
    // Cleared only once the file has been replaced, so a failed save can be tried again.
    changed_ = false;
    return Saved::Written;
}

void WaveDevice::close() {
    endRun();
    sound_ = Pcm();
    changed_ = false;
    position_ = 0;
    setMode(Mode::NotOpen);
}

void WaveDevice::rewind() {
    if (mode_ != Mode::Stopped && mode_ != Mode::Playing && mode_ != Mode::PlayingPaused) {
        return;
    }
    endRun();
    position_ = 0;
    setMode(Mode::Stopped);
}

void WaveDevice::play() {
    if (mode_ == Mode::PlayingPaused) {
        run_->resume();
        setMode(Mode::Playing);
        return;
    }
    if (mode_ != Mode::Stopped || !output_ || sound_.isEmpty()) {
        return;
    }
    // Play at the end of the sound starts it again from the beginning.
    if (position_ >= sound_.frames()) {
        position_ = 0;
    }
    const std::optional<AudioFormat> format = audio_->outputFormat(sound_.format());
    if (format) {
        playFormat_ = *format;
        playStart_ = position_;
        run_ = audio_->play(sound_.from(position_).convertedTo(*format),
                            [this](bool completed) { playbackEnded(completed); });
    }
    // Covers both an output with no format for this sound and a playback that did not start. The
    // output is dropped before setMode, which reads it to disable Play.
    if (!run_) {
        output_.reset();
        setMode(Mode::Stopped);
        emit devicesChanged();
        return;
    }
    setMode(Mode::Playing);
}

void WaveDevice::pause() {
    if (mode_ == Mode::Playing) {
        run_->pause();
        setMode(Mode::PlayingPaused);
    } else if (mode_ == Mode::Recording) {
        run_->pause();
        setMode(Mode::RecordingPaused);
    }
}

void WaveDevice::stop() {
    if (mode_ == Mode::Playing || mode_ == Mode::PlayingPaused) {
        // Read before endRun, because playedFrames asks the run how far it got.
        position_ = playedFrames();
    } else if (mode_ == Mode::Recording || mode_ == Mode::RecordingPaused) {
        position_ = sound_.frames();
    } else {
        return;
    }
    endRun();
    setMode(Mode::Stopped);
}

void WaveDevice::record() {
    if (mode_ == Mode::RecordingPaused) {
        run_->resume();
        setMode(Mode::Recording);
        return;
    }
    if (mode_ != Mode::Stopped || !input_) {
        return;
    }
    // Capture starts before the sound is cut, so a failure to start leaves the sound untouched.
    // Samples delivered before the mode becomes Recording are dropped by received.
    run_ = audio_->capture(
        *input_, [this](const qint16* samples, qsizetype count) { received(samples, count); },
        [this] { captureFailed(); });
    if (!run_) {
        input_.reset();
        setMode(Mode::Stopped);
        emit devicesChanged();
        return;
    }
    // The new sound replaces what followed the position, in the format the input gives.
    Pcm kept = sound_;
    // With the position at frame 8000 of 20000, frames 0 to 7999 stay and the rest go. Stopping a
    // recording puts the position at the end, so recording again adds to the sound.
    kept.truncate(position_);
    sound_ = kept.convertedTo(*input_);
    changed_ = true;
    setMode(Mode::Recording);
}

void WaveDevice::received(const qint16* samples, qsizetype count) {
    if (mode_ == Mode::Recording) {
        sound_.append(samples, count);
    }
}

// A completed run counts as played to the end; an interrupted one is measured, which must happen
// before endRun discards the run. An interruption also gives up the output, so Play stays disabled
// until the device is opened again.
void WaveDevice::playbackEnded(bool completed) {
    position_ = completed ? sound_.frames() : playedFrames();
    endRun();
    if (!completed) {
        output_.reset();
    }
    setMode(Mode::Stopped);
    if (!completed) {
        emit devicesChanged();
    }
}

// What was recorded up to the failure is kept, with the position at its end. The input is given up
// before setMode, which then disables Record.
void WaveDevice::captureFailed() {
    endRun();
    position_ = sound_.frames();
    input_.reset();
    setMode(Mode::Stopped);
    emit devicesChanged();
}

qint64 WaveDevice::playedFrames() const {
    if (!run_ || playFormat_.sampleRate <= 0) {
        return position_;
    }
    // Turns frames of the playing format into frames of the sound: 24000 frames done at 48000 Hz,
    // for a sound at 22050 Hz, are 11025. The result is capped below so that the position never
    // passes the end.
    const qint64 played = run_->framesDone() * sound_.format().sampleRate / playFormat_.sampleRate;
    return std::min(playStart_ + played, sound_.frames());
}

void WaveDevice::endRun() {
    run_.reset();
}

// Besides the mode this reads sound_, input_ and output_, so callers change those first; a later
// change would not show in the buttons until the next call.
void WaveDevice::setMode(Mode mode) {
    mode_ = mode;
    const bool sound = !sound_.isEmpty();
    const bool stopped = mode == Mode::Stopped;
    const bool playing = mode == Mode::Playing || mode == Mode::PlayingPaused;
    const bool recording = mode == Mode::Recording || mode == Mode::RecordingPaused;
    button(Button::Rewind)->setEnabled(sound && (stopped || playing));
    button(Button::Play)->setEnabled(output_ && sound && (stopped || mode == Mode::PlayingPaused));
    button(Button::Pause)->setEnabled(mode == Mode::Playing || mode == Mode::Recording);
    button(Button::Stop)->setEnabled(playing || recording);
    button(Button::Record)->setEnabled(input_ && (stopped || mode == Mode::RecordingPaused));
}

} // namespace qb
