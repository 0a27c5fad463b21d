#include "platform/sound/LazySound.h"
#include "platform/sound/SoundModule.h"
#include "tests/support/Tone.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

QString besideTheProgram() {
    return QFileInfo(QUILLBOX_BINARY).absolutePath() + "/" + soundModuleFile;
}

// The module the program loads: nothing is loaded until a file or a device is asked for, and
// its codec then reads back what it wrote.
TEST(LazySound, LoadsTheModuleBesideTheProgramOnFirstUse) {
    LazySound sound(besideTheProgram());
    EXPECT_FALSE(sound.loaded());
    const Pcm written = tone({22050, 1}, 440, 0.25);
    const std::optional<QByteArray> bytes = sound.codec().encode(written);
    EXPECT_TRUE(sound.loaded());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->left(4), "RIFF");
    const std::optional<Pcm> read = sound.codec().decode(*bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->format(), written.format());
    EXPECT_EQ(read->samples(), written.samples());
    EXPECT_FALSE(sound.codec().decode("not a sound file").has_value());
}

// A module that is not there, or is not the sound module, leaves the program without sound: no
// device to record or play on and no file read or written, and no crash.
TEST(LazySound, AMissingOrForeignModuleLeavesNoDeviceAndNoCodec) {
    QTemporaryDir dir;
    const QString paths[] = {dir.filePath("libquillbox_sound.so"),
                             QFileInfo(QUILLBOX_BINARY).absoluteFilePath()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        LazySound sound(path);
        EXPECT_FALSE(sound.inputFormat({22050, 1}).has_value());
        EXPECT_FALSE(sound.loaded());
        EXPECT_FALSE(sound.outputFormat({22050, 1}).has_value());
        EXPECT_EQ(sound.capture(
                      {22050, 1}, [](const qint16*, qsizetype) {}, [] {}),
                  nullptr);
        EXPECT_EQ(sound.play(tone({22050, 1}, 440, 0.1), [](bool) {}), nullptr);
        EXPECT_FALSE(sound.codec().encode(tone({22050, 1}, 440, 0.1)).has_value());
        EXPECT_FALSE(sound.codec().decode(QByteArray(64, 'x')).has_value());
    }
}

} // namespace
} // namespace qb::test
