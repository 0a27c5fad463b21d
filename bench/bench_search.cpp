// The abstract search at 1,000, 8,000 and 32,767 themes with 200-character abstracts, accented
// letters among them: the record query as the program sends it through its theme store, whose
// result gives the count, next to two floors measured in the same run:
// - SQLite's own LIKE on the same table with the same six terms: the one record query, whose rows
//   give the count, as the program's;
// - a raw scan of the same abstracts held in memory: each folded to small letters, then searched
//   with memmem for every term that is not empty; one pass gives the rows and their count.
#include "bench/BenchSupport.h"
#include "core/ProgramState.h"
#include "search/AbstractQuery.h"
#include "themes/ThemeStore.h"

#include <QTemporaryDir>
#include <sqlite3.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int sizes[] = {1000, 8000, 32767};

// Words of the abstracts. None holds a j, k, q, w, x, y or z, so the searched words below are
// found only where they were put.
const char* const pool[] = {
    "café",   "été",    "élan",     "crème",   "garçon", "naïve",   "noël",    "rouge",
    "verte",  "maison", "forêt",    "rivière", "soleil", "lune",    "étoile",  "chemin",
    "pierre", "fleur",  "arbre",    "ville",   "route",  "pomme",   "poire",   "sable",
    "océan",  "île",    "âme",      "côte",    "hôtel",  "fenêtre", "théâtre", "musée",
    "école",  "leçon",  "français", "RED",     "Car",    "Étude",   "ÉTÉ",     "Garden"};
constexpr int poolSize = int(sizeof pool / sizeof pool[0]);

// One abstract in a hundred holds these six, in either case of their first letter.
constexpr char rareWords[] = "zéphyr jade quokka yéti wharf kiwi";
constexpr char rareWordsCapital[] = "Zéphyr Jade Quokka Yéti Wharf Kiwi";

struct Case {
    const char* name;
    const char* typed;
};
const Case cases[] = {
    {"one term and five empty", "zéphyr"},
    {"six terms", "zéphyr/jade/quokka/yéti/wharf/kiwi"},
    {"five common terms and a rare one", "e/a/i/o/u/zéphyr"},
    {"one term found nowhere", "xylophone"},
};

QString abstractOf(int i) {
    QString text;
    if (i % 100 == 0) {
        text = QString::fromUtf8(i % 200 == 0 ? rareWords : rareWordsCapital) + ' ';
    }
    unsigned seed = unsigned(i) * 2654435761u + 12345u;
    while (text.size() < 200) {
        seed = seed * 1103515245u + 12345u;
        text += QString::fromUtf8(pool[(seed >> 16) % poolSize]) + ' ';
    }
    return text.left(200);
}

// A folder database of count themes, and its abstracts in memory for the raw scan.
class Folder {
public:
    explicit Folder(int count) : count_(count) {
        path_ = dir_.filePath("search.mdb");
        qb::bench::writeTemplateDatabase(path_);
        sqlite3* db = nullptr;
        sqlite3_open(path_.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO THEMES (Id, Commentaires, Fichier) VALUES (?, ?, ?)",
                           -1, &insert, nullptr);
        for (int i = 0; i < count; ++i) {
            const QByteArray id = QString("Theme %1").arg(i).toUtf8();
            abstracts_.push_back(abstractOf(i).toStdString());
            const std::string& abstract = abstracts_.back();
            sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, abstract.data(), int(abstract.size()), SQLITE_STATIC);
            sqlite3_bind_int(insert, 3, i + 1);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // SQLite's own LIKE: a connection that knows nothing of the program's engine.
        sqlite3_open_v2(path_.toUtf8().constData(), &plain_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Folder() { sqlite3_close(plain_); }

    int count() const { return count_; }
    QString path() const { return path_; }
    sqlite3* plain() const { return plain_; }
    const std::vector<std::string>& abstracts() const { return abstracts_; }

private:
    int count_;
    QTemporaryDir dir_;
    QString path_;
    sqlite3* plain_ = nullptr;
    std::vector<std::string> abstracts_;
};

// The program's way: the store runs the record query, and the total is the number of rows its
// result holds.
struct Program {
    explicit Program(const Folder& folder) {
        const QFileInfo file(folder.path());
        state.baseDir = file.absolutePath() + "/";
        state.currentFolder = file.completeBaseName();
        store.useFolderDatabase();
    }
    int search(const qb::AbstractQuery& query) {
        if (!store.search(query.recordSource())) {
            return -1;
        }
        return store.result().total();
    }
    qb::ProgramState state;
    qb::ThemeStore store{state};
};

// The same record query in SQLite's own pattern language; the count is the number of its rows.
int builtinLike(sqlite3* db, const qb::AbstractQuery& query, std::vector<qint64>& rows) {
    QStringList clauses;
    for (const QString& term : query.terms()) {
        clauses << "(Commentaires LIKE '%" + term + "%')";
    }
    const QString condition = clauses.join(" AND ");
    const QByteArray select = ("SELECT rowid, * FROM THEMES WHERE " + condition).toUtf8();
    sqlite3_stmt* s = nullptr;
    rows.clear();
    sqlite3_prepare_v2(db, select.constData(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        rows.push_back(sqlite3_column_int64(s, 0));
    }
    sqlite3_finalize(s);
    return int(rows.size());
}

// Small letters the plainest way: A to Z from a table, and the Latin-1 capitals after their
// UTF-8 lead byte.
void foldPlain(const std::string& text, std::string& out) {
    static const std::array<unsigned char, 256> ascii = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            t[std::size_t(c)] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
        return t;
    }();
    out.resize(text.size());
    bool afterLead = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool capital = afterLead && c >= 0x80 && c <= 0x9E && c != 0x97;
        out[i] = static_cast<char>(capital ? c + 32 : ascii[c]);
        afterLead = c == 0xC3;
    }
}

int rawScan(const Folder& folder, const qb::AbstractQuery& query, std::vector<qint64>& rows) {
    std::vector<std::string> needles;
    for (const QString& term : query.terms()) {
        if (!term.isEmpty()) {
            std::string needle;
            foldPlain(term.toStdString(), needle);
            needles.push_back(needle);
        }
    }
    rows.clear();
    std::string folded;
    const std::vector<std::string>& abstracts = folder.abstracts();
    for (std::size_t i = 0; i < abstracts.size(); ++i) {
        foldPlain(abstracts[i], folded);
        bool all = true;
        for (const std::string& n : needles) {
            if (memmem(folded.data(), folded.size(), n.data(), n.size()) == nullptr) {
                all = false;
                break;
            }
        }
        if (all) {
            rows.push_back(qint64(i) + 1);
        }
    }
    return int(rows.size());
}

} // namespace

int main(int argc, char** argv) {
    qb::bench::headless();
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<Folder>> folders;
    std::vector<std::unique_ptr<Program>> programs;
    std::vector<qint64> rows;
    qb::bench::Medians medians;
    struct Row {
        std::string measured, sqlite, raw;
    };
    std::vector<Row> table;
    for (int size : sizes) {
        folders.push_back(std::make_unique<Folder>(size));
        const Folder& folder = *folders.back();
        programs.push_back(std::make_unique<Program>(folder));
        Program& program = *programs.back();
        for (const Case& c : cases) {
            const qb::AbstractQuery query(QString::fromUtf8(c.typed));
            const std::string name = std::string(c.name) + " / " + std::to_string(size);
            // All three must find the same themes, or the figures compare nothing.
            const int expected = rawScan(folder, query, rows);
            if (program.search(query) != expected ||
                builtinLike(folder.plain(), query, rows) != expected) {
                std::fprintf(stderr, "%s: the three ways count differently\n", name.c_str());
                return 1;
            }
            table.push_back({"search " + name, "sqlite like " + name, "raw scan " + name});
            medians.add(table.back().measured, [&program, query] { program.search(query); });
            medians.add(table.back().sqlite,
                        [&folder, query, &rows] { builtinLike(folder.plain(), query, rows); });
            medians.add(table.back().raw,
                        [&folder, query, &rows] { rawScan(folder, query, rows); });
        }
    }
    const int status = qb::bench::runAll(argc, argv);
    for (const Row& r : table) {
        medians.ratio(r.measured, r.sqlite);
        medians.ratio(r.measured, r.raw);
    }
    return status;
}
