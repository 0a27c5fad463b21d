// Reading a folder's list file at start-up:
// - a file whose count says 2 and which runs on for 50 MB after them, next to reading the same
//   file's bytes and nothing more;
// - the list of a full folder (32,767 wordings, in order) read and given to the theme list, as the
//   start fills the list box, next to the plainest way to the same wordings: the bytes read,
//   decoded and split at their line ends.
#include "bench/BenchSupport.h"
#include "core/ProgramState.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "themes/ThemeList.h"
#include "themes/ThemeListFile.h"

#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.dat");
    QByteArray list = " 2\r\nApple\r\nBanana\r\n";
    const QByteArray line = "Another wording that the count does not announce\r\n";
    constexpr qsizetype size = 50 * 1024 * 1024;
    list.reserve(size + line.size());
    while (list.size() < size) {
        list += line;
    }
    qb::bench::write(path, list);

    qb::SysCalls sys;
    qb::Files files(sys);
    qb::bench::Medians medians;
    medians.add("list file/50 MB, count 2", [&] {
        const std::optional<qb::ThemeListFile> read = qb::ThemeListFile::read(files, path);
        benchmark::DoNotOptimize(read);
    });
    medians.add("list file/its bytes read", [&] { benchmark::DoNotOptimize(files.read(path)); });

    const QString fullPath = dir.filePath("full.dat");
    qb::bench::write(
        fullPath, qb::bench::fullList(&qb::bench::fullFolderWording, qb::bench::fullFolderCount));
    qb::ThemeList model;
    medians.add("list file/32767 themes, read and listed", [&] {
        std::optional<qb::ThemeListFile> read = qb::ThemeListFile::read(files, fullPath);
        model.assign(std::move(read->wordings));
    });
    medians.add("list file/32767 themes, bytes split", [&] {
        const QStringList all =
            QString::fromUtf8(*files.read(fullPath)).split(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(all);
    });
    const int status = qb::bench::runAll(argc, argv);
    medians.ratio("list file/50 MB, count 2", "list file/its bytes read");
    medians.ratio("list file/32767 themes, read and listed", "list file/32767 themes, bytes split");
    return status;
}
