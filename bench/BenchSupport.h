#pragma once

#include "core/ThemeSchema.h"
#include "platform/storage/Database.h"
#include "platform/widgets/DialogHost.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qb::bench {

// A user who closes every dialog at once with its default answer.
class AcceptingDialogHost : public DialogHost {
public:
    int exec(QDialog& dialog) override {
        dialog.accept();
        return QDialog::Accepted;
    }
    void message(QWidget*, const QString&, MessageIcon, const QString&) override {}
};

// Set by scripts/run-benchmarks.sh --quick: every case runs once, to show that it runs.
inline bool quick() {
    return !qEnvironmentVariableIsEmpty("QUILLBOX_BENCH_QUICK");
}

// Times each run of a case by hand as well, so that a case can be set beside its floor and the
// ratio of the two medians printed at the end.
class Medians {
public:
    // A fixed number of iterations, when given, lets cases that feed one another run alike.
    void add(const std::string& name, std::function<void()> once, int iterations = 0) {
        add(name, {}, std::move(once), iterations);
    }
    // prepare runs before each run, untimed: it puts back what the run changes (a text replaced
    // in, a document reloaded).
    void add(const std::string& name, std::function<void()> prepare, std::function<void()> once,
             int iterations = 0) {
        auto* b = benchmark::RegisterBenchmark(
            name.c_str(), [this, name, prepare, once](benchmark::State& state) {
                for (auto _ : state) {
                    if (prepare) {
                        state.PauseTiming();
                        prepare();
                        state.ResumeTiming();
                    }
                    QElapsedTimer t;
                    t.start();
                    once();
                    samples_[name].push_back(double(t.nsecsElapsed()) / 1e6);
                }
            });
        b->Unit(benchmark::kMillisecond);
        if (quick()) {
            b->Iterations(1);
        } else if (iterations > 0) {
            b->Iterations(iterations);
        } else {
            b->MinTime(0.5);
        }
    }
    // A case and its floor taken in turns, each run of either after its own untimed prepare, so
    // that whatever else the machine does meanwhile weighs on both alike; each keeps its own
    // samples, under its own name, and shows as one benchmark.
    void addInTurns(const std::string& name, const std::string& floor,
                    std::function<void()> prepare, std::function<void()> once,
                    std::function<void()> floorOnce) {
        auto* b = benchmark::RegisterBenchmark((name + " / " + floor).c_str(), [this, name, floor,
                                                                                prepare, once,
                                                                                floorOnce](
                                                                                   benchmark::State&
                                                                                       state) {
            for (auto _ : state) {
                for (const auto& [which, run] : {std::pair{&name, &once}, {&floor, &floorOnce}}) {
                    state.PauseTiming();
                    prepare();
                    state.ResumeTiming();
                    QElapsedTimer t;
                    t.start();
                    (*run)();
                    samples_[*which].push_back(double(t.nsecsElapsed()) / 1e6);
                }
            }
        });
        b->Unit(benchmark::kMillisecond);
        if (quick()) {
            b->Iterations(1);
        } else {
            b->MinTime(1.0);
        }
    }
    double median(const std::string& name) {
        std::vector<double>& v = samples_[name];
        if (v.empty()) {
            return 0;
        }
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    void ratio(const std::string& measured, const std::string& floor) {
        const double m = median(measured);
        const double f = median(floor);
        std::printf("%-40s median %10.3f ms   floor %-28s %10.3f ms   ratio %8.2f\n",
                    measured.c_str(), m, floor.c_str(), f, f > 0 ? m / f : 0.0);
    }

private:
    std::map<std::string, std::vector<double>> samples_;
};

// The middle one of a case's samples; 0 when there are none.
inline double medianOf(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
}

inline QByteArray readRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What one durable file write costs at the least, done raw: the bytes into a temporary file, an
// fsync, a rename over the file, an fsync of the directory.
inline bool durableWrite(const QString& path, const QByteArray& bytes) {
    const QByteArray temp = QFile::encodeName(path + ".floor");
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        return false;
    }
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) {
        ::close(dir);
    }
    return synced;
}

// An empty folder database, as the program ships it.
inline bool writeTemplateDatabase(const QString& path) {
    const std::optional<QByteArray> bytes = themefiles::templateDatabase();
    if (!bytes) {
        return false;
    }
    write(path, *bytes);
    return true;
}

// A folder's design appearance file.
inline QByteArray designAppearance() {
    return "False\r\nFalse\r\nFalse\r\nFalse\r\nArial\r\n8.25\r\n 65535\r\n 8388608\r\n "
           "16777215\r\n"
           " 8388608\r\n";
}

// The list file of a full folder, wordings in list order.
inline QByteArray fullList(const std::function<QString(int)>& wording, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << wording(i);
    }
    names.sort(Qt::CaseInsensitive);
    QByteArray list = " " + QByteArray::number(count) + "\r\n";
    for (const QString& n : names) {
        list += n.toUtf8() + "\r\n";
    }
    return list;
}

inline constexpr int fullFolderCount = 32767;

// The wordings of a full folder, in no particular order.
inline QString fullFolderWording(int i) {
    return QString("Theme number %1").arg(i * 7919 % fullFolderCount);
}

// A folder named "full" of count themes, with 200-character abstracts and 2 KB notes of 66 lines.
inline void writeThemesFolder(const QString& base, int count,
                              const std::function<QString(int)>& wording) {
    QDir().mkpath(base);
    write(base + "quillbox.dat", "full\r\n" + QByteArray::number(count) + "\r\n\r\n\r\n");
    write(base + "full.org", designAppearance());
    write(base + "full.dat", fullList(wording, count));
    write(base + "full.ldb", {});
    writeTemplateDatabase(base + "full.mdb");
    // The folder is filled in one transaction, without the program's durability, to set it up
    // quickly.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(base + "full.mdb").constData(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO THEMES (Id, Commentaires, Fichier) VALUES (?, ?, ?)", -1,
                       &insert, nullptr);
    const QByteArray abstract = QByteArray("keywords red car garden ").repeated(9).left(200);
    const QByteArray note = QByteArray("A line of the note, as typed.\r\n").repeated(66).left(2048);
    for (int i = 0; i < count; ++i) {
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

// A folder named "big" of one theme with the given wording and note.
inline void writeOneThemeFolder(const QString& base, const QString& wording,
                                const QByteArray& note) {
    QDir().mkpath(base);
    write(base + "quillbox.dat", "big\r\n1\r\n\r\n\r\n");
    write(base + "big.org", designAppearance());
    write(base + "big.dat", " 1\r\n" + wording.toUtf8() + "\r\n");
    write(base + "big.ldb", {});
    writeTemplateDatabase(base + "big.mdb");
    Database db;
    db.open(base + "big.mdb");
    db.change("Insert into main.THEMES (Id, Commentaires, Fichier) values (?, ?, ?)",
              {wording, QString("a note"), 1});
    write(base + "nt1.bnt", note);
}

inline int runAll(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline void headless() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

} // namespace qb::bench
