// Loading and saving a large note in the editor, next to the floor set by the disk: reading the
// same bytes raw, and writing them with the same durable steps (temporary file, fsync, rename,
// fsync of the directory).

#include "bench/BenchSupport.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/EditorControl.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype kNoteBytes = 1 << 20;

// A 1 MB note of ordinary lines with accented letters, on disk in a directory of its own.
struct LargeNote {
    LargeNote() {
        const QByteArray line = "Été comme hiver, la note n° 42 garde ses accents : à é è ù ç.\n";
        while (bytes.size() < kNoteBytes) {
            bytes += line;
        }
        path = dir.filePath("nt1.bnt");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
    }
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

void BM_EditorLoad(benchmark::State& state) {
    const LargeNote note;
    qb::EditorControl editor;
    qb::SysCalls sys;
    const qb::Files files(sys);
    for (auto _ : state) {
        if (!editor.loadFile(files, note.path)) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * note.bytes.size());
}
BENCHMARK(BM_EditorLoad)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state) {
    const LargeNote note;
    const QByteArray path = QFile::encodeName(note.path);
    QByteArray buffer(note.bytes.size(), Qt::Uninitialized);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = fd < 0 ? -1 : ::read(fd, buffer.data(), size_t(buffer.size()));
        if (fd >= 0) {
            ::close(fd);
        }
        if (got != buffer.size()) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * note.bytes.size());
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

void BM_EditorSave(benchmark::State& state) {
    const LargeNote note;
    qb::EditorControl editor;
    qb::SysCalls sys;
    qb::Files files(sys);
    if (!editor.loadFile(files, note.path)) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state) {
        if (!editor.saveFile(files, note.path)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * note.bytes.size());
}
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond);

void BM_RawDurableWrite(benchmark::State& state) {
    const LargeNote note;
    for (auto _ : state) {
        if (!qb::bench::durableWrite(note.path, note.bytes)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * note.bytes.size());
}
BENCHMARK(BM_RawDurableWrite)->Unit(benchmark::kMillisecond);

} // namespace

// The editor is a widget: it needs an application object, and a display only if one exists.
int main(int argc, char** argv) {
    qb::bench::headless();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
