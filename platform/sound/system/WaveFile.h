#pragma once

#include "platform/sound/Pcm.h"
#include "platform/sound/WaveCodec.h"

#include <QByteArray>

#include <optional>

namespace qb {

// Wave-audio files in memory, read and written by libsndfile, so that a comment recorded by any
// program plays: any sample width, rate and channel count, and the header variants that come with
// them. The bytes are read and written through Files, which makes the write atomic.
class WaveFile {
public:
    // The sound of a file's bytes as 16-bit samples in the file's own rate and channels; none when
    // the bytes are not a sound file libsndfile can read.
    static std::optional<Pcm> decode(const QByteArray& bytes);
    // A 16-bit PCM wave file of the sound; none when libsndfile refuses the format.
    static std::optional<QByteArray> encode(const Pcm& sound);
    // The two above, as the multimedia control takes them.
    static WaveCodec codec() { return {&WaveFile::decode, &WaveFile::encode}; }
};

} // namespace qb
