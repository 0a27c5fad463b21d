// The WAV reader: whatever the bytes, a sound it gives has a rate, channels and whole frames, and a
// sound it writes reads back the same.
#include "fuzz/FuzzSupport.h"
#include "platform/sound/system/WaveFile.h"

using namespace qb;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::optional<Pcm> sound = WaveFile::decode(fuzz::bytesOf(data, size));
    if (!sound) {
        return 0;
    }
    const AudioFormat format = sound->format();
    fuzz::check(format.sampleRate > 0 && format.channels > 0, "a rate and channels");
    fuzz::check(sound->samples().size() % size_t(format.channels) == 0, "whole frames");

    const std::optional<QByteArray> written = WaveFile::encode(*sound);
    if (!written) {
        return 0;
    }
    const std::optional<Pcm> again = WaveFile::decode(*written);
    fuzz::check(again && again->format() == format && again->samples() == sound->samples(),
                "round trip");
    return 0;
}
