// The abstract search over the largest folder a theme count allows: 32,767 themes with abstracts
// of 200 characters, counted as the search counts its result.
//
// Run with --benchmark_repetitions=9 to have the median reported beside the mean.

#include "bench/BenchSupport.h"
#include "platform/DataSource.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kThemes = 32767;
// One theme in ten holds the searched word.
constexpr int kMatches = kThemes / 10;

// A folder database filled once for every benchmark of the run.
class LargeFolder {
public:
    LargeFolder() {
        ok_ = qb::bench::writeTemplateDatabase(path_);
        qb::Database db;
        ok_ = ok_ && db.open(path_);
        // One statement, so one transaction for the whole folder.
        ok_ = ok_ &&
              db.change(QStringLiteral(
                            "INSERT INTO main.THEMES (Id, Commentaires, Fichier) "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %1) "
                            "SELECT 'Theme ' || i, substr(CASE WHEN i % 10 = 0 THEN 'Red Car, ' "
                            "ELSE '' END || substr(words, 1 + i % 50) || words || words, 1, 200), "
                            "i FROM n, (SELECT 'Lorem ipsum dolor sit amet, consectetur "
                            "adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore "
                            "magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation. ' "
                            "AS words)")
                            .arg(kThemes))
                  .has_value();
    }

    bool ok() const { return ok_; }
    QString path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("large.mdb"));
    bool ok_ = false;
};

const LargeFolder& folder() {
    static const LargeFolder large;
    return large;
}

// The count query of a search for the given terms, as the program sends it.
QString countQuery(const QStringList& terms) {
    QStringList clauses;
    for (int i = 0; i < 6; ++i) {
        clauses << QStringLiteral("(Commentaires Like '*%1*')").arg(terms.value(i));
    }
    return QStringLiteral("Select Count(*) from THEMES where") +
           clauses.join(QStringLiteral(" And "));
}

void runCount(benchmark::State& state, const QStringList& terms) {
    if (!folder().ok()) {
        state.SkipWithError("the folder database could not be built");
        return;
    }
    qb::DataSource count;
    count.setDatabaseName(folder().path());
    count.setRecordSource(countQuery(terms));
    for (auto _ : state) {
        if (!count.refresh() || count.recordset().field(0).toInt() != kMatches) {
            state.SkipWithError("the count query failed or counted wrong");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kThemes);
}

// The usual search: one word, five empty terms.
void BM_CountOneWord(benchmark::State& state) {
    runCount(state, {QStringLiteral("car")});
}
BENCHMARK(BM_CountOneWord)->Unit(benchmark::kMillisecond);

// Two words, the second one in every abstract, so every abstract is searched twice.
void BM_CountTwoWords(benchmark::State& state) {
    runCount(state, {QStringLiteral("red car"), QStringLiteral("LOREM")});
}
BENCHMARK(BM_CountTwoWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
