/*
 * Makes sine tones and measures sounds by frequency and loudness. The frequency measure takes its
 * noise threshold from the loudness, so it adapts to quiet and loud sounds alike.
 */
#include "tests/support/Tone.h"

#include <cmath>
#include <numbers>

namespace qb::test {

Pcm tone(AudioFormat format, double hertz, double seconds, double amplitude) {
    // A part of a frame is dropped. The amplitude must not exceed 32767, or the values below no
    // longer fit 16 bits.
    const auto frames = qint64(seconds * format.sampleRate);
    std::vector<qint16> samples;
    samples.reserve(size_t(frames * format.channels));
    for (qint64 f = 0; f < frames; ++f) {
        const double t = double(f) / format.sampleRate;
        const auto value =
            qint16(std::lround(amplitude * std::sin(2 * std::numbers::pi * hertz * t)));
        for (int c = 0; c < format.channels; ++c) {
            samples.push_back(value);
        }
    }
    return Pcm(format, std::move(samples));
}

double frequencyOf(const Pcm& sound) {
    const int channels = sound.format().channels;
    const qint64 frames = sound.frames();
    // Small noise around zero is not a crossing: the level has to go below and then above it.
    const double hysteresis = std::max(64.0, loudnessOf(sound) / 4);
    qint64 first = -1;
    qint64 last = -1;
    int crossings = 0;
    bool low = false;
    for (qint64 f = 0; f < frames; ++f) {
        const double v = sound.samples()[size_t(f * channels)];
        if (v < -hysteresis) {
            low = true;
        } else if (low && v > hysteresis) {
            low = false;
            // The first crossing only opens the span. At 44100 Hz, crossings at frames 100, 200
            // and 300 make 2 periods in 200 frames: 441 Hz.
            if (first < 0) {
                first = f;
            } else {
                ++crossings;
            }
            last = f;
        }
    }
    // Fewer than two crossings span no period, and the division would be by zero.
    if (crossings == 0) {
        return 0;
    }
    return crossings * double(sound.format().sampleRate) / double(last - first);
}

double loudnessOf(const Pcm& sound) {
    if (sound.isEmpty()) {
        return 0;
    }
    double sum = 0;
    for (qint16 s : sound.samples()) {
        sum += double(s) * s;
    }
    return std::sqrt(sum / double(sound.samples().size()));
}

} // namespace qb::test
