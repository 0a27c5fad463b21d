// Opening and saving a one-minute vocal comment, beside the floor set by the disk: the same bytes
// read raw, and written raw with the same durable steps (temporary file, fsync, rename, fsync of
// the directory). What lies between is libsndfile's reading and writing of the samples.

#include "bench/BenchSupport.h"
#include "platform/sound/WaveDevice.h"
#include "platform/sound/system/WaveFile.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace {

// A minute of speech-like sound in the recording format.
qb::Pcm oneMinute() {
    const qb::AudioFormat format = qb::WaveDevice::recordingFormat;
    std::vector<qint16> samples(size_t(format.sampleRate) * 60);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / format.sampleRate;
        samples[i] = qint16(std::lround(8000 * std::sin(2 * std::numbers::pi * 220 * t) *
                                        std::sin(std::numbers::pi * 3 * t)));
    }
    return qb::Pcm(format, std::move(samples));
}

} // namespace

int main(int argc, char** argv) {
    qb::bench::headless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qb::SysCalls sys;
    qb::Files files(sys);
    const qb::Pcm sound = oneMinute();
    const QByteArray bytes = qb::WaveFile::encode(sound).value();
    const QString comment = dir.filePath("nt1.wav");
    const QString floorFile = dir.filePath("raw.wav");
    qb::bench::write(comment, bytes);
    qb::bench::write(floorFile, bytes);

    qb::WaveDevice device(files, qb::WaveFile::codec(), nullptr);
    device.setDeviceType(qb::WaveDevice::waveAudio);
    device.setFileName(comment);
    qb::bench::Medians medians;
    medians.add("open a one-minute comment", [&] { benchmark::DoNotOptimize(device.open()); });
    medians.add("floor: read its bytes", [&] {
        QFile f(floorFile);
        benchmark::DoNotOptimize(f.open(QIODevice::ReadOnly) ? f.readAll().size() : 0);
    });
    medians.add("save a one-minute recording", [&] {
        const std::optional<QByteArray> encoded = qb::WaveFile::encode(sound);
        benchmark::DoNotOptimize(encoded && files.replace(comment, *encoded));
    });
    medians.add("floor: write its bytes durably",
                [&] { benchmark::DoNotOptimize(qb::bench::durableWrite(floorFile, bytes)); });

    qb::bench::runAll(argc, argv);
    medians.ratio("open a one-minute comment", "floor: read its bytes");
    medians.ratio("save a one-minute recording", "floor: write its bytes durably");
    return 0;
}
