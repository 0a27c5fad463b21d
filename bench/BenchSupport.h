#pragma once

#include "platform/Database.h"
#include "platform/DialogHost.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>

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
        auto* b =
            benchmark::RegisterBenchmark(name.c_str(), [this, name, once](benchmark::State& state) {
                for (auto _ : state) {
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
        std::printf("%-40s median %10.3f ms   floor %-28s %10.3f ms   ratio %8.1f\n",
                    measured.c_str(), m, floor.c_str(), f, f > 0 ? m / f : 0.0);
    }

private:
    std::map<std::string, std::vector<double>> samples_;
};

inline void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
}

// An empty folder database, as the program ships it.
inline bool writeTemplateDatabase(const QString& path) {
    const std::optional<QByteArray> bytes = Database::templateBytes();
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

// The registry, appearance and list file of a folder named "full" of the given size.
inline void writeFullFolderFiles(const QString& base, int count = fullFolderCount) {
    write(base + "quillbox.dat", "full\r\n" + QByteArray::number(count) + "\r\n\r\n\r\n");
    write(base + "full.org", designAppearance());
    write(base + "full.dat", fullList(&fullFolderWording, count));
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
