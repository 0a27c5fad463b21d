/*
 * Connects the sound module to Qt Multimedia: it settles on a format the default device accepts,
 * then records from or plays to that device. The backend's format queries go through nearest(),
 * while capture() and play() each build a run object, start it and hand it to the caller, or
 * return null if it did not start. A run works as long as it exists, and destroying it stops the
 * device. Recorded samples reach their callback directly from the read; failures and the end of
 * playback are posted to the event loop through Liveness.
 */
#include "platform/sound/system/QtAudioBackend.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <memory>

namespace qb {
namespace {

// The sample format is fixed here, so both the support checks and the opened devices use 16-bit
// samples.
QAudioFormat qtFormat(AudioFormat format) {
    QAudioFormat f;
    f.setSampleRate(format.sampleRate);
    f.setChannelCount(format.channels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// The wanted rate and channel count brought into the device's ranges; the device's own preferred
// rate and channels when even that is refused. Only 16-bit samples are used.
std::optional<AudioFormat> nearest(const QAudioDevice& device, AudioFormat wanted) {
    if (device.isNull() || !device.supportedSampleFormats().contains(QAudioFormat::Int16)) {
        return std::nullopt;
    }
    // Rate and channel count are clamped separately: 96000 Hz wanted on a device that ends at
    // 48000 becomes 48000, with the channels kept if they are in range. The pair can still be
    // refused together, hence the check that follows.
    const AudioFormat clamped{
        std::clamp(wanted.sampleRate, device.minimumSampleRate(), device.maximumSampleRate()),
        std::clamp(wanted.channels, device.minimumChannelCount(), device.maximumChannelCount())};
    if (device.isFormatSupported(qtFormat(clamped))) {
        return clamped;
    }
    // Only the rate and channels are taken over; the device may prefer another sample type, so the
    // pair is checked again with 16-bit samples.
    const QAudioFormat preferred = device.preferredFormat();
    const AudioFormat own{preferred.sampleRate(), preferred.channelCount()};
    if (device.isFormatSupported(qtFormat(own))) {
        return own;
    }
    return std::nullopt;
}

// Rounds down to whole frames: 1500000 microseconds at 44100 Hz give 66150. The 64-bit product
// comes before the division, so fractions of a second count.
qint64 framesIn(qint64 microseconds, int sampleRate) {
    return microseconds * sampleRate / 1000000;
}

// Calls the callback from the event loop, unless the run is gone by then. The callback may end the
// run, so it is not queued on the run itself.
class Liveness {
public:
    Liveness() : alive_(std::make_shared<bool>(true)) {}
    ~Liveness() { *alive_ = false; }
    // A copy would share the flag, and its destructor would silence the original's callbacks.
    Liveness(const Liveness&) = delete;
    Liveness& operator=(const Liveness&) = delete;

    template <typename Callback> void later(Callback callback) const {
        // The lambda holds its own reference to the flag, so the flag can be read after the run is
        // destroyed. It is a plain bool without locking: runs are to be destroyed on the
        // application's thread, where this call is delivered.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive = alive_, callback = std::move(callback)] {
                if (*alive) {
                    callback();
                }
            },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<bool> alive_;
};

class Capture : public QObject, public AudioRun {
public:
    Capture(AudioFormat format, AudioBackend::Received received, AudioBackend::Failed failed)
        : format_(format), source_(QMediaDevices::defaultAudioInput(), qtFormat(format)),
          received_(std::move(received)), failed_(std::move(failed)) {}

    bool start() {
        // In this mode the source owns the device it returns, so io_ is never deleted here.
        io_ = source_.start();
        if (io_ == nullptr) {
            return false;
        }
        connect(io_, &QIODevice::readyRead, this, &Capture::take);
        // A stop without an error is not reported; only one caused by the device is.
        connect(&source_, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && source_.error() != QAudio::NoError) {
                liveness_.later(failed_);
            }
        });
        return true;
    }

    ~Capture() override {
        // Disconnected first, so that the state change caused by stop() does not reach a
        // half-destroyed object.
        disconnect(&source_, nullptr, this, nullptr);
        source_.stop();
    }

    void pause() override { source_.suspend(); }
    void resume() override { source_.resume(); }
    qint64 framesDone() const override {
        return framesIn(source_.processedUSecs(), format_.sampleRate);
    }

private:
    // Hands on whole frames; a frame split between two reads waits for its end.
    void take() {
        pending_ += io_->readAll();
        const qsizetype frameBytes = qsizetype(sizeof(qint16)) * format_.channels;
        // With two channels a frame is 4 bytes: of 10 pending bytes 8 are handed on as 4 samples,
        // and 2 stay for the next read.
        const qsizetype whole = pending_.size() / frameBytes * frameBytes;
        if (whole == 0) {
            return;
        }
        std::vector<qint16> samples(size_t(whole) / sizeof(qint16));
        std::memcpy(samples.data(), pending_.constData(), size_t(whole));
        pending_.remove(0, whole);
        // The count is in samples, not frames, and the pointer is valid only until this function
        // returns.
        received_(samples.data(), qsizetype(samples.size()));
    }

    AudioFormat format_;
    QAudioSource source_;
    QIODevice* io_ = nullptr;
    QByteArray pending_;
    AudioBackend::Received received_;
    AudioBackend::Failed failed_;
    Liveness liveness_;
};

class Playback : public QObject, public AudioRun {
public:
    Playback(const Pcm& sound, AudioBackend::Ended ended)
        : format_(sound.format()), sink_(QMediaDevices::defaultAudioOutput(), qtFormat(format_)),
          ended_(std::move(ended)) {
        // The samples are copied, so the run does not depend on the caller's sound staying alive.
        buffer_.setData(QByteArray(reinterpret_cast<const char*>(sound.samples().data()),
                                   qsizetype(sound.samples().size() * sizeof(qint16))));
    }

    bool start() {
        if (!buffer_.open(QIODevice::ReadOnly)) {
            return false;
        }
        connect(&sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // The sink also goes idle when it merely runs short of data; only with the buffer read
            // to its end is the sound over.
            if (state == QAudio::IdleState && buffer_.atEnd()) {
                liveness_.later([ended = ended_] { ended(true); });
            } else if (state == QAudio::StoppedState && sink_.error() != QAudio::NoError) {
                liveness_.later([ended = ended_] { ended(false); });
            }
        });
        sink_.start(&buffer_);
        // If this fails, play() destroys the run, and Liveness then drops an end report that is
        // already queued.
        return sink_.error() == QAudio::NoError;
    }

    ~Playback() override {
        disconnect(&sink_, nullptr, this, nullptr);
        sink_.stop();
    }

    void pause() override { sink_.suspend(); }
    void resume() override { sink_.resume(); }
    qint64 framesDone() const override {
        return framesIn(sink_.processedUSecs(), format_.sampleRate);
    }

private:
    AudioFormat format_;
    // Declared before the sink that reads from it, so it is destroyed after the sink.
    QBuffer buffer_;
    QAudioSink sink_;
    AudioBackend::Ended ended_;
    Liveness liveness_;
};

} // namespace

std::optional<AudioFormat> QtAudioBackend::inputFormat(AudioFormat wanted) {
    return nearest(QMediaDevices::defaultAudioInput(), wanted);
}

std::optional<AudioFormat> QtAudioBackend::outputFormat(AudioFormat wanted) {
    return nearest(QMediaDevices::defaultAudioOutput(), wanted);
}

std::unique_ptr<AudioRun> QtAudioBackend::capture(AudioFormat format, Received received,
                                                  Failed failed) {
    auto run = std::make_unique<Capture>(format, std::move(received), std::move(failed));
    if (!run->start()) {
        return nullptr;
    }
    return run;
}

std::unique_ptr<AudioRun> QtAudioBackend::play(const Pcm& sound, Ended ended) {
    auto run = std::make_unique<Playback>(sound, std::move(ended));
    if (!run->start()) {
        return nullptr;
    }
    return run;
}

} // namespace qb
