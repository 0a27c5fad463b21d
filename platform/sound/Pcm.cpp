/*
 * Holds interleaved samples and cuts, extends or converts them. Positions and lengths are counted
 * in frames, one sample per channel, except in append(), which counts single samples. Conversion
 * first brings the channels to a working layout, then resamples that into the target format.
 */
#include "platform/sound/Pcm.h"

#include <algorithm>
#include <cmath>

namespace qb {

Pcm::Pcm(AudioFormat format, std::vector<qint16> samples)
    : format_(format), samples_(std::move(samples)) {}

// Integer division leaves an incomplete last frame uncounted: 5 stereo samples are 2 frames. A
// format without channels has none.
qint64 Pcm::frames() const {
    return format_.channels > 0 ? qint64(samples_.size()) / format_.channels : 0;
}

void Pcm::append(const qint16* samples, qsizetype count) {
    samples_.insert(samples_.end(), samples, samples + count);
}

// Out-of-range counts are clamped: of 10 stereo frames, 4 keeps 8 samples, -1 keeps none and 50
// keeps everything.
void Pcm::truncate(qint64 frames) {
    const auto keep = size_t(std::clamp<qint64>(frames, 0, this->frames()) * format_.channels);
    samples_.resize(keep);
}

Pcm Pcm::from(qint64 frame) const {
    const auto first = size_t(std::clamp<qint64>(frame, 0, frames()) * format_.channels);
    return Pcm(format_, std::vector<qint16>(samples_.begin() + qsizetype(first), samples_.end()));
}

Pcm Pcm::convertedTo(AudioFormat target) const {
    if (target == format_) {
        return *this;
    }
    // Without this, a zero channel count or target rate would end in a division by zero below; the
    // result is an empty sound in the target format.
    if (target.channels <= 0 || target.sampleRate <= 0 || format_.channels <= 0) {
        return Pcm(target);
    }
    const qint64 inFrames = frames();
    const int inChannels = format_.channels;
    // One channel per frame first: the mean of all channels, or the frame as it is when the channel
    // count stays.
    const bool sameChannels = inChannels == target.channels;
    const int work = sameChannels ? inChannels : 1;
    std::vector<double> mixed(size_t(inFrames * work));
    for (qint64 f = 0; f < inFrames; ++f) {
        const qint16* frame = samples_.data() + f * inChannels;
        if (sameChannels) {
            for (int c = 0; c < work; ++c) {
                mixed[size_t(f * work + c)] = frame[c];
            }
        } else {
            double sum = 0;
            for (int c = 0; c < inChannels; ++c) {
                sum += frame[c];
            }
            mixed[size_t(f)] = sum / inChannels;
        }
    }
    // Rounds down, keeping the duration: 100 frames at 22050 become 200 at 44100. The step is then
    // 0.5, so output frame 3 lies at 1.5 and takes half each of input frames 1 and 2.
    const qint64 outFrames =
        inFrames * qint64(target.sampleRate) / qint64(std::max(1, format_.sampleRate));
    std::vector<qint16> out(size_t(outFrames * target.channels));
    const double step = double(format_.sampleRate) / double(target.sampleRate);
    for (qint64 f = 0; f < outFrames; ++f) {
        const double at = double(f) * step;
        const auto i = qint64(at);
        const double t = at - double(i);
        // The last input frame has no successor and is blended with itself, which keeps the index
        // inside mixed.
        const qint64 j = std::min(i + 1, inFrames - 1);
        for (int c = 0; c < target.channels; ++c) {
            // When the channel count changes, each target channel receives the same mixed value.
            const int from = sameChannels ? c : 0;
            const double value =
                mixed[size_t(i * work + from)] * (1 - t) + mixed[size_t(j * work + from)] * t;
            out[size_t(f * target.channels + c)] =
                qint16(std::clamp(std::lround(value), -32768L, 32767L));
        }
    }
    return Pcm(target, std::move(out));
}

} // namespace qb
