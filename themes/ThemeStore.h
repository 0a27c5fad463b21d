#pragma once

#include "platform/storage/Database.h"
#include "themes/SearchResult.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace qb {

struct ProgramState;

// One theme as its row of the table holds it.
struct ThemeRecord {
    qint64 rowId = 0;
    QString wording;
    QVariant abstract; // null when the field holds no value
    qint64 noteNumber = 0;
};

// The folder's themes in its database, and the rows its last query found (result()), whose
// current one is the current theme.
//
// Every statement names the table and its fields, and every value is bound: a wording reaches
// the database as it is. Reads go through the table's view of the open connection, so "="
// compares wordings without regard to letter case and Like follows the program's patterns
// (Database); writes name main.THEMES and touch only the fields they change. The file is opened
// at the first query and stays open until closeDatabase(); a file without the three fields fails
// there, so a damaged or foreign file never gives rows without them.
//
// A failed call returns false or nothing and leaves its reason in lastError().
class ThemeStore {
public:
    explicit ThemeStore(ProgramState& state);

    // Takes the open folder's database; it is opened at the next query.
    void useFolderDatabase();
    QString databasePath() const { return path_; }
    // Opens the database unless it is open; queries and writes open it themselves.
    bool openDatabase();
    // The result is left (so what was typed for its current row is written) and emptied, and
    // the file closed.
    void closeDatabase();

    SearchResult& result() { return result_; }
    const SearchResult& result() const { return result_; }
    bool hasCurrent() const { return result_.hasCurrent(); }

    // The rows whose Id equals the wording; an empty result when there is none.
    bool selectByWording(const QString& wording);
    // The rows an abstract search's record query gives ("Select * from THEMES where ...", whose
    // first column is the row id).
    bool search(const QString& recordQuery);
    // The record query of the last search, as it was run.
    QString lastSearch() const { return lastSearch_; }
    // The current record, or nothing when no stored row is current.
    std::optional<ThemeRecord> currentRecord();
    // Every row of the table in row order, read beside the result without changing it; nothing
    // when the table cannot be read.
    std::optional<QList<ThemeRecord>> allRecords();

    // A new row with its wording and note number and no abstract; the result holds it alone, or
    // nothing when it could not be written.
    bool add(const QString& wording, qint64 noteNumber);
    // The current row's wording from one to the other, and its abstract when one is given, in
    // one write.
    bool renameCurrent(const QString& from, const QString& to,
                       const std::optional<QString>& abstract);
    bool setAbstract(qint64 rowId, const QString& abstract);
    // Deletes the current row; the next row of the result becomes current, if any.
    bool removeCurrent(const QString& wording);
    // Whether the disk confirmed the last write that took place (Database::lastChangeConfirmed).
    bool lastChangeConfirmed() const { return database_.lastChangeConfirmed(); }
    QString lastError() const { return error_; }

    // The note number of the current record and the files it names.
    qint64 noteNumber();
    QString notePath();
    QString vocalPath();

private:
    // A row of the index: the key of its wording, which every wording equal to it shares, and
    // its row id.
    struct Keyed {
        quint64 key;
        qint64 rowId;
        auto operator<=>(const Keyed&) const = default;
    };

    bool fail(const QString& reason);
    std::optional<std::vector<qint64>> rowsOf(const QString& sql, const QVariantList& parameters);
    bool changed(const std::optional<int>& rows);
    void buildIndex();
    void indexRow(const QString& wording, qint64 rowId);
    void unindexRow(const QString& wording, qint64 rowId);

    ProgramState& state_;
    QString path_;
    Database database_;
    SearchResult result_;
    QString error_;
    QString lastSearch_;
    // Every row id of the table by the key of its wording, in key order: read once from the open
    // database and kept in step with every change, so a theme is found by its row id instead of
    // by comparing every wording of the table. Sixteen bytes a row, and no wording held twice:
    // the key narrows the search to a row, and the database's own "=" confirms it.
    std::optional<std::vector<Keyed>> index_;
};

} // namespace qb
