// The theme operations on a full folder (32,767 themes, 200-character abstracts, 2 KB notes),
// each next to its floor: the raw reads, writes and fsyncs of the same bytes.
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "platform/Database.h"
#include "platform/EditorControl.h"
#include "platform/Files.h"
#include "platform/ManualClock.h"
#include "platform/SimpleCombo.h"
#include "platform/SysCalls.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeSelection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using qb::bench::write;

constexpr int themeCount = qb::bench::fullFolderCount;

QString wording(int i) {
    return qb::bench::fullFolderWording(i);
}

QByteArray readRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What one durable file write costs at the least: the bytes, an fsync, a rename, an fsync of
// the directory.
void durableWrite(const QString& path, const QByteArray& bytes) {
    const QByteArray tmp = (path + ".floor").toLocal8Bit();
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return;
    }
    if (::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size()) {
        ::fsync(fd);
    }
    ::close(fd);
    ::rename(tmp.constData(), path.toLocal8Bit().constData());
    const int dir = ::open(QFileInfo(path).absolutePath().toLocal8Bit().constData(), O_RDONLY);
    ::fsync(dir);
    ::close(dir);
}

void makeFolder(const QString& base) {
    QDir().mkpath(base);
    qb::bench::writeFullFolderFiles(base);
    write(base + "full.ldb", {});
    qb::bench::writeTemplateDatabase(base + "full.mdb");
    // The folder is filled in one transaction, without the program's durability, to set it up
    // quickly.
    sqlite3* db = nullptr;
    sqlite3_open((base + "full.mdb").toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO THEMES (Id, Commentaires, Fichier) VALUES (?, ?, ?)", -1,
                       &insert, nullptr);
    const QByteArray abstract = QByteArray("keywords red car garden ").repeated(9).left(200);
    const QByteArray note = QByteArray("A line of the note, as typed.\r\n").repeated(66).left(2048);
    for (int i = 0; i < themeCount; ++i) {
        const QByteArray id = wording(i).toUtf8();
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, abstract.constData(), int(abstract.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, i + 1);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        write(base + QString("nt%1.bnt").arg(i + 1), note);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    qb::bench::headless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.path() + "/quillbox/";
    makeFolder(base);

    qb::ManualClock clock;
    qb::bench::AcceptingDialogHost dialogs;
    qb::SysCalls sys;
    qb::Files files(sys);
    qb::bench::Medians m;

    m.add("start-up list fill", [&] {
        qb::MainProgram program(qb::Services{clock, dialogs, files},
                                qb::Paths{QCoreApplication::applicationDirPath(), base});
        program.start();
    });
    m.add("floor: read the list file raw",
          [&] { benchmark::DoNotOptimize(readRaw(base + "full.dat")); });

    qb::MainProgram program(qb::Services{clock, dialogs, files},
                            qb::Paths{QCoreApplication::applicationDirPath(), base});
    program.start();
    qb::Feuille& w = program.window();
    int next = 0;
    m.add("load by wording", [&] {
        w.Liste->setText(wording(next++ % themeCount));
        program.selection().loadTypedWording();
    });
    m.add("floor: read a 2 KB note raw",
          [&] { benchmark::DoNotOptimize(readRaw(base + "nt1.bnt")); });

    // The folder is full, so themes are deleted first, then as many added and renamed.
    constexpr int changes = 200;
    int removed = 0;
    int added = 0;
    int renamed = 0;
    m.add(
        "delete a theme (durable)",
        [&] {
            w.Liste->setText(wording(removed++));
            program.editing().deletePressed(Qt::RightButton);
        },
        changes);
    m.add(
        "add a theme (durable)",
        [&] {
            if (added < removed) {
                w.Liste->setText(QString("Added %1").arg(added++));
                program.editing().add();
            }
        },
        changes);
    m.add(
        "rename a theme (durable)",
        [&] {
            if (renamed < added) {
                w.Liste->setText(QString("Added %1").arg(renamed));
                program.selection().loadTypedWording();
                w.Liste->setText(QString("Renamed %1").arg(renamed++));
                program.editing().modify();
            }
        },
        changes);
    const QByteArray listBytes = readRaw(base + "full.dat");
    const QByteArray registryBytes = readRaw(base + "quillbox.dat");
    // An add writes the list backup and the new list, the registry's backup and the registry, the
    // empty note, and commits one row (a journal and the database, each synced).
    m.add("floor: the fsyncs of an add", [&] {
        durableWrite(base + "floor.old", listBytes);
        durableWrite(base + "floor.dat", listBytes);
        durableWrite(base + "floor.reg.old", registryBytes);
        durableWrite(base + "floor.reg", registryBytes);
        durableWrite(base + "floor.bnt", {});
        durableWrite(base + "floor.journal", QByteArray(4096, 'j'));
        durableWrite(base + "floor.db", QByteArray(4096, 'd'));
    });

    const QByteArray big =
        QByteArray("One megabyte of note text, line after line.\r\n").repeated(23000).left(1 << 20);
    write(base + "big.bnt", big);
    qb::EditorControl editor;
    m.add("load a 1 MB note", [&] { editor.loadFile(base + "big.bnt"); });
    m.add("save a 1 MB note (durable)", [&] { editor.saveFile(files, base + "big.bnt"); });
    m.add("floor: read 1 MB raw", [&] { benchmark::DoNotOptimize(readRaw(base + "big.bnt")); });
    m.add("floor: write 1 MB raw (durable)", [&] { durableWrite(base + "big.raw", big); });

    const int status = qb::bench::runAll(argc, argv);
    m.ratio("start-up list fill", "floor: read the list file raw");
    m.ratio("load by wording", "floor: read a 2 KB note raw");
    m.ratio("add a theme (durable)", "floor: the fsyncs of an add");
    m.ratio("rename a theme (durable)", "floor: the fsyncs of an add");
    m.ratio("delete a theme (durable)", "floor: the fsyncs of an add");
    m.ratio("load a 1 MB note", "floor: read 1 MB raw");
    m.ratio("save a 1 MB note (durable)", "floor: write 1 MB raw (durable)");
    return status;
}
