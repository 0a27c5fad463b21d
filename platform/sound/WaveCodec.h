#pragma once

#include "platform/sound/Pcm.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace qb {

// How wave-audio files become sound and back: the program's comes from the sound module on first
// use, tests and tools take the library's own (WaveFile::codec). Without one no file can be read
// and no recording written.
struct WaveCodec {
    // The sound of a file's bytes; none when they are not a sound file.
    std::function<std::optional<Pcm>(const QByteArray&)> decode;
    // A wave file of the sound; none when it cannot be made.
    std::function<std::optional<QByteArray>(const Pcm&)> encode;
};

} // namespace qb
