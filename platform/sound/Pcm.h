#pragma once

#include <QtGlobal>

#include <vector>

namespace qb {

// How sound is kept while the program works on it: 16-bit signed samples, interleaved by channel.
struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;

    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// A stretch of sound in one format.
class Pcm {
public:
    Pcm() = default;
    explicit Pcm(AudioFormat format, std::vector<qint16> samples = {});

    AudioFormat format() const { return format_; }
    const std::vector<qint16>& samples() const { return samples_; }
    qint64 frames() const;
    bool isEmpty() const { return samples_.empty(); }

    void append(const qint16* samples, qsizetype count);
    // Keeps the first frames, drops the rest.
    void truncate(qint64 frames);
    // The frames from the first one given to the end.
    Pcm from(qint64 frame) const;
    // The same sound in another rate and channel count: channels are mixed down or copied out, and
    // the rate changes by linear interpolation, which is plenty for a spoken comment.
    Pcm convertedTo(AudioFormat target) const;

private:
    AudioFormat format_;
    std::vector<qint16> samples_;
};

} // namespace qb
