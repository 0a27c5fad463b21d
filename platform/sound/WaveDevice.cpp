/*
 * Runs recording and playback of one sound as a state machine over mode_. The device must be
 * opened before other commands have effect; play() and record() then start a run held in run_, and
 * its callbacks feed sound_ or finish the run. Playing and recording modes, paused ones included,
 * are entered only with a live run_, which pause() and resuming rely on. Every path back to
 * Stopped leaves run_ empty, and position_ says where the next play or recording begins.
 */
#include "platform/sound/WaveDevice.h"

#include "platform/sound/AudioBackend.h"
#include "platform/storage/Files.h"

#include <algorithm>
#include <utility>

namespace qb {

WaveDevice::WaveDevice(Files& files, WaveCodec codec, AudioBackend* audio, QObject* parent)
    : QObject(parent), files_(files), codec_(std::move(codec)), audio_(audio) {}

WaveDevice::~WaveDevice() {
    endRun();
}

// A wrong device type leaves the control closed. An unreadable file still opens it, with an empty
// sound that can be recorded into.
WaveDevice::Opened WaveDevice::open() {
    close();
    if (deviceType_.compare(waveAudio, Qt::CaseInsensitive) != 0) {
        return Opened::WrongDeviceType;
    }
    input_ = audio_ != nullptr ? audio_->inputFormat(recordingFormat) : std::nullopt;
    output_ = audio_ != nullptr ? audio_->outputFormat(recordingFormat) : std::nullopt;
    Opened opened = Opened::Empty;
    sound_ = Pcm(input_.value_or(recordingFormat));
    if (files_.exists(fileName_)) {
        const std::optional<QByteArray> bytes = files_.read(fileName_);
        std::optional<Pcm> decoded = bytes && codec_.decode ? codec_.decode(*bytes) : std::nullopt;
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
    // Ends a running or paused recording first, so the file gets everything received up to now.
    stop();
    if (sound_.isEmpty()) {
        return Saved::NothingRecorded;
    }
    if (!changed_) {
        return Saved::AlreadyInFile;
    }
    const std::optional<QByteArray> bytes = codec_.encode ? codec_.encode(sound_) : std::nullopt;
    if (!bytes || !files_.replace(fileName_, *bytes)) {
        return Saved::Failed;
    }
    // Cleared only after a successful write, so a failed save can be tried again.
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

// Does nothing during a recording, paused or not; that has to be stopped first.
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
    // output_ has a value only when audio_ gave one, so this test also protects the uses of audio_
    // below.
    if (mode_ != Mode::Stopped || !output_ || sound_.isEmpty()) {
        return;
    }
    // Play at the end of the sound starts it again from the beginning.
    if (position_ >= sound_.frames()) {
        position_ = 0;
    }
    // Asked again for the sound's own format, since a file may differ from the recording format
    // that open() asked about.
    const std::optional<AudioFormat> format = audio_->outputFormat(sound_.format());
    if (format) {
        playFormat_ = *format;
        playStart_ = position_;
        run_ = audio_->play(sound_.from(position_).convertedTo(*format),
                            [this](bool completed) { playbackEnded(completed); });
    }
    // Covers both a missing format and a run that did not start. Playing then stays off until the
    // next open() looks the output up again.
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
        // Must be read before endRun(), because the frame count comes from the run itself.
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
    // Capture starts before the old sound is cut, so a failed start loses nothing. Callbacks come
    // only from the event loop, so no samples can arrive before sound_ has been converted to the
    // input's format.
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
    kept.truncate(position_);
    sound_ = kept.convertedTo(*input_);
    changed_ = true;
    setMode(Mode::Recording);
}

void WaveDevice::received(const qint16* samples, qsizetype count) {
    // Samples delivered while paused are dropped.
    if (mode_ == Mode::Recording) {
        sound_.append(samples, count);
    }
}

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

// What was recorded before the failure is kept, and changed_ stays set, so save() can still write
// it.
void WaveDevice::captureFailed() {
    endRun();
    position_ = sound_.frames();
    input_.reset();
    setMode(Mode::Stopped);
    emit devicesChanged();
}

// Converts the output's frame count to the sound's rate: 44100 frames done at 44100 are 22050
// frames of a 22050 sound, so a playback begun at 1000 stands at 23050. The cap keeps rounding or
// extra output frames from passing the end.
qint64 WaveDevice::playedFrames() const {
    if (!run_ || playFormat_.sampleRate <= 0) {
        return position_;
    }
    const qint64 played = run_->framesDone() * sound_.format().sampleRate / playFormat_.sampleRate;
    return std::min(playStart_ + played, sound_.frames());
}

void WaveDevice::endRun() {
    run_.reset();
}

// Signals even when the mode is unchanged. A failed start depends on this: it clears input_ or
// output_ first, so listeners asking isEnabled() see the device gone.
void WaveDevice::setMode(Mode mode) {
    mode_ = mode;
    emit changed();
}

// Follows the guards of the command methods, so a change to one of them belongs here too.
bool WaveDevice::isEnabled(Button which) const {
    const bool sound = !sound_.isEmpty();
    const bool stopped = mode_ == Mode::Stopped;
    const bool playing = mode_ == Mode::Playing || mode_ == Mode::PlayingPaused;
    const bool recording = mode_ == Mode::Recording || mode_ == Mode::RecordingPaused;
    switch (which) {
    case Button::Rewind:
        return sound && (stopped || playing);
    case Button::Play:
        return output_ && sound && (stopped || mode_ == Mode::PlayingPaused);
    case Button::Pause:
        return mode_ == Mode::Playing || mode_ == Mode::Recording;
    case Button::Stop:
        return playing || recording;
    case Button::Record:
        return input_ && (stopped || mode_ == Mode::RecordingPaused);
    }
    return false;
}

} // namespace qb
