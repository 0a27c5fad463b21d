/*
 * Checks WaveFile against libsndfile in one direction and against itself in the other. Files
 * written through libsndfile in seven encodings go through decode, which has to give back rate,
 * channels, length, pitch and loudness, the last three within tolerances, since lossy encodings
 * change the samples. Sounds made by encode are held to stricter terms: an exact size and
 * identical samples after decode. Bytes that are no sound have to yield an empty optional.
 */
#include "platform/sound/system/WaveFile.h"
#include "tests/support/Tone.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

namespace qb::test {
namespace {

// A file as another program would have written it: a 1 kHz tone at half the full scale, in the
// rate, channels and encoding given.
QByteArray writtenElsewhere(int format, AudioFormat audio, double seconds) {
    // The directory and its file vanish when the function returns, so the bytes are read into
    // memory first. The QFile below is declared later and is therefore closed before the directory
    // is removed.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("other.wav"));
    SF_INFO info{};
    info.samplerate = audio.sampleRate;
    info.channels = audio.channels;
    info.format = format;
    SNDFILE* file = sf_open(path.constData(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (file == nullptr) {
        return {};
    }
    const auto frames = sf_count_t(seconds * audio.sampleRate);
    std::vector<double> samples;
    for (sf_count_t f = 0; f < frames; ++f) {
        for (int c = 0; c < audio.channels; ++c) {
            samples.push_back(0.5 * std::sin(2 * M_PI * 1000.0 * double(f) / audio.sampleRate));
        }
    }
    sf_writef_double(file, samples.data(), frames);
    // Closing completes the header and flushes the data; reading the file earlier could give a
    // truncated one.
    sf_close(file);
    QFile f(QString::fromLocal8Bit(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

struct Variant {
    const char* what;
    int format;
    AudioFormat audio;
};

TEST(WaveFileTest, ReadsTheFilesOfOtherProgramsWhateverTheirEncoding) {
    const Variant variants[] = {
        {"8-bit, 11 kHz, stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, {11025, 2}},
        {"16-bit, 22 kHz, mono", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {22050, 1}},
        {"24-bit, 44.1 kHz, mono", SF_FORMAT_WAV | SF_FORMAT_PCM_24, {44100, 1}},
        {"float, 48 kHz, stereo", SF_FORMAT_WAV | SF_FORMAT_FLOAT, {48000, 2}},
        {"extensible header, 16-bit, 16 kHz", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, {16000, 1}},
        {"IMA ADPCM, 22 kHz, mono", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, {22050, 1}},
        {"mu-law, 8 kHz, mono", SF_FORMAT_WAV | SF_FORMAT_ULAW, {8000, 1}},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        const std::optional<Pcm> sound = WaveFile::decode(writtenElsewhere(v.format, v.audio, 0.5));
        // Stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->format(), v.audio);
        // One per cent of the rate is allowed: 11025 Hz for half a second gives 5512 frames
        // written, against 5512.5 ± 110.25 here. Block encodings such as IMA ADPCM may pad the end
        // to a full block.
        EXPECT_NEAR(double(sound->frames()), v.audio.sampleRate * 0.5, v.audio.sampleRate * 0.01);
        EXPECT_NEAR(frequencyOf(*sound), 1000, 10);
        // Half the full scale, whatever the width of the samples in the file.
        EXPECT_NEAR(loudnessOf(*sound), 0.5 * 32767 / std::sqrt(2), 600);
    }
}

TEST(WaveFileTest, WritesA16BitFileThatReadsBackSampleForSample) {
    for (AudioFormat format : {AudioFormat{22050, 1}, AudioFormat{48000, 2}}) {
        SCOPED_TRACE(format.sampleRate);
        Pcm sound = tone(format, 440, 0.25);
        // The extremes of the range come back as they went.
        const qint16 extremes[] = {-32768, 32767, -1, 1};
        sound.append(extremes, 4); // whole frames in mono and stereo
        const std::optional<QByteArray> bytes = WaveFile::encode(sound);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(bytes->startsWith("RIFF"));
        // RIFF is followed by a four-byte size, so the form type starts at byte 8.
        EXPECT_EQ(bytes->mid(8, 4), "WAVE");
        // The header and two bytes for every sample, nothing else.
        EXPECT_EQ(bytes->size(), 44 + qsizetype(sound.samples().size()) * 2);
        const std::optional<Pcm> back = WaveFile::decode(*bytes);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->format(), format);
        EXPECT_EQ(back->samples(), sound.samples());
    }
}

TEST(WaveFileTest, RefusesWhatIsNoSoundFile) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("RIFF"), QByteArray("plain text")}) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_FALSE(WaveFile::decode(bytes).has_value());
    }
}

} // namespace
} // namespace qb::test
