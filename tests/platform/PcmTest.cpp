/*
 * Checks sound samples through format conversion and cutting. Conversions are judged by measured
 * length, pitch and loudness, since resampled values cannot be compared one by one, while mixing
 * and cutting are compared exactly.
 */
#include "platform/sound/Pcm.h"
#include "tests/support/Tone.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

TEST(PcmTest, ConversionKeepsThePitchAndLengthOfTheSound) {
    const Pcm source = tone({22050, 1}, 1000, 1.0);
    for (AudioFormat target : {AudioFormat{44100, 2}, AudioFormat{11025, 1}, AudioFormat{48000, 1},
                               AudioFormat{8000, 2}}) {
        SCOPED_TRACE(std::to_string(target.sampleRate) + " Hz, " + std::to_string(target.channels) +
                     " channels");
        const Pcm out = source.convertedTo(target);
        EXPECT_EQ(out.format(), target);
        // The tone lasts one second, so the frame count must equal the sample rate, give or take
        // one for rounding.
        EXPECT_NEAR(double(out.frames()), target.sampleRate, 1);
        EXPECT_NEAR(frequencyOf(out), 1000, 5);
        EXPECT_NEAR(loudnessOf(out), loudnessOf(source), loudnessOf(source) * 0.05);
        if (target.channels == 2) {
            for (qint64 f = 0; f < out.frames(); f += 97) {
                // Mono spread to stereo puts the same sample in both channels of a frame.
                ASSERT_EQ(out.samples()[size_t(2 * f)], out.samples()[size_t(2 * f + 1)]);
            }
        }
    }
}

TEST(PcmTest, StereoBecomesMonoAsTheMeanOfItsChannels) {
    // The pair 1000 and 3000 gives 2000. Two samples of 32767 add up to 65534, so the sum needs
    // more than 16 bits.
    const Pcm stereo({8000, 2}, {1000, 3000, -200, -400, 32767, 32767, -32768, -32768});
    const Pcm mono = stereo.convertedTo({8000, 1});
    EXPECT_EQ(mono.samples(), (std::vector<qint16>{2000, -300, 32767, -32768}));
}

TEST(PcmTest, CutsAtFramesNeverInsideOne) {
    Pcm stereo({8000, 2}, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(stereo.from(1).samples(), (std::vector<qint16>{3, 4, 5, 6}));
    EXPECT_TRUE(stereo.from(9).isEmpty());
    stereo.truncate(2);
    EXPECT_EQ(stereo.samples(), (std::vector<qint16>{1, 2, 3, 4}));
    stereo.truncate(-1);
    EXPECT_TRUE(stereo.isEmpty());
}

} // namespace
} // namespace qb::test
