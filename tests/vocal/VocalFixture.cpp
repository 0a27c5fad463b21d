/*
 * Encodes a 440 Hz tone as the WAV bytes written for Banana.
 */
#include "tests/vocal/VocalFixture.h"

#include "platform/sound/system/WaveFile.h"

namespace qb::test {

QByteArray VocalFixture::bananaComment() {
    return WaveFile::encode(tone({11025, 1}, 440, 0.5)).value();
}

} // namespace qb::test
