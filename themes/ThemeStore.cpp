/*
 * Finds, reads and changes the rows of a theme table over one connection, opened at the first
 * query after useFolderDatabase() has set its path. A lookup or search puts row ids into result_,
 * and most later reads and writes act on its current row. Lookups by wording go through an
 * in-memory index of hashed wordings, built after the first lookup that succeeds without it.
 * Adding, renaming and deleting touch the index only once the database has taken the write, so a
 * failed write leaves the two in step.
 */
#include "themes/ThemeStore.h"

#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "core/ThemeFiles.h"
#include "platform/storage/CaseFold.h"

#include <algorithm>

namespace qb {

namespace {

// The same number for every wording the database's "=" finds equal: a hash of the wording with
// its letters folded to small ones (FNV-1a).
quint64 keyOf(QStringView wording) {
    quint64 key = 14695981039346656037ULL;
    for (const QChar c : wording) {
        // Takes a whole 16-bit unit per step and wraps modulo 2^64. The folding must agree with
        // the database's "=": if two equal wordings got different keys, selectByWording() would
        // report a stored theme as absent without asking the database.
        key = (key ^ CaseFold::lower(c.unicode())) * 1099511628211ULL;
    }
    return key;
}

} // namespace

ThemeStore::ThemeStore(ProgramState& state) : state_(state) {}

bool ThemeStore::fail(const QString& reason) {
    error_ = reason;
    return false;
}

void ThemeStore::useFolderDatabase() {
    path_ = state_.folderFile(FolderFiles::databaseExtension);
    // Row ids belong to one file, so the index cannot outlive a change of folder.
    index_.reset();
}

void ThemeStore::closeDatabase() {
    // Comes before the close because leaving the result can still write what was typed for its
    // current row.
    result_.clear();
    index_.reset();
    database_.close();
}

bool ThemeStore::openDatabase() {
    if (database_.isOpen() && database_.path() == path_) {
        return true;
    }
    index_.reset();
    if (!database_.open(path_)) {
        return fail(database_.lastError());
    }
    const std::optional<QStringList> columns = database_.columnsOf(themefiles::table);
    QString reason = columns ? QString() : database_.lastError();
    for (const char* field :
         {themefiles::wordingField, themefiles::abstractField, themefiles::noteField}) {
        // The first missing column is the one reported; once a reason is set, nothing more is
        // tested.
        if (reason.isEmpty() && !columns->contains(field, Qt::CaseInsensitive)) {
            reason = QStringLiteral("The table %1 has no column %2.").arg(themefiles::table, field);
        }
    }
    if (!reason.isEmpty()) {
        // Left open, the refused file would pass the test at the top of the next call and be taken
        // as good.
        database_.close();
        return fail(reason);
    }
    return true;
}

// The first column of the query must be the row id. An empty vector means no row matched; nothing
// means failure, with the reason already kept.
std::optional<std::vector<qint64>> ThemeStore::rowsOf(const QString& sql,
                                                      const QVariantList& parameters) {
    std::vector<qint64> rows;
    if (!openDatabase()) {
        return std::nullopt;
    }
    if (!database_.select(sql, parameters, [&](const Database::Row& row) {
            rows.push_back(row.value(0).toLongLong());
        })) {
        fail(database_.lastError());
        return std::nullopt;
    }
    return rows;
}

// True with an empty result means the wording is not there; false means the query failed. With an
// index, no entry for the key answers at once, one entry is confirmed by its row id, and two or
// more fall back to comparing wordings in the database.
bool ThemeStore::selectByWording(const QString& wording) {
    error_.clear();
    result_.clear();
    // Leaves the row id out. Under the full ordering the probe {key, 0} would not match an entry
    // {key, 7}, and the range would come out empty.
    const auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
    const bool indexed = index_.has_value();
    const auto [first, last] =
        indexed
            ? std::equal_range(index_->cbegin(), index_->cend(), Keyed{keyOf(wording), 0}, byKey)
            : std::pair<std::vector<Keyed>::const_iterator, std::vector<Keyed>::const_iterator>();
    if (indexed && first == last) {
        return true;
    }
    // Bound, not quoted into the text: any wording, a NUL character or a quote in it included,
    // reaches the database as it is. Another wording may share the key: the row is the theme
    // only if its wording is equal.
    const std::optional<std::vector<qint64>> rows =
        !indexed || last - first > 1
            ? rowsOf(QStringLiteral("SELECT rowid FROM THEMES WHERE Id = ?"), {wording})
            : rowsOf(QStringLiteral("SELECT rowid FROM THEMES WHERE rowid = ? AND Id = ?"),
                     {first->rowId, wording});
    if (!rows) {
        return false;
    }
    result_.assign(*rows);
    // The lookup has just opened the database, so the index can be read now. If that read fails,
    // the lookup still stands and the next one tries again.
    if (!index_) {
        buildIndex();
    }
    return true;
}

bool ThemeStore::search(const QString& recordQuery) {
    error_.clear();
    result_.clear();
    lastSearch_ = recordQuery;
    std::vector<qint64> rows;
    // Stays true when no row comes, so a search without matches succeeds with an empty result. One
    // row whose first column has another name fails the whole search, and the ids gathered are
    // dropped.
    bool rowIds = true;
    if (!openDatabase()) {
        return false;
    }
    if (!database_.scan(recordQuery, {}, [&](const Database::Row& row) {
            rowIds = rowIds && row.columnName(0) == QLatin1String("rowid");
            rows.push_back(row.value(0).toLongLong());
        })) {
        return fail(database_.lastError());
    }
    if (!rowIds) {
        return fail(QStringLiteral("The query gives no row ids: %1").arg(recordQuery));
    }
    result_.assign(std::move(rows));
    return true;
}

void ThemeStore::buildIndex() {
    std::vector<Keyed> index;
    if (database_.select(
            QStringLiteral("SELECT rowid, Id FROM main.THEMES"), {}, [&](const Database::Row& row) {
                index.push_back({keyOf(row.value(1).toString()), row.value(0).toLongLong()});
            })) {
        // Sorts by key, then row id, the order the binary searches here and in indexRow() and
        // unindexRow() depend on.
        std::sort(index.begin(), index.end());
        index.shrink_to_fit();
        index_ = std::move(index);
    }
}

void ThemeStore::indexRow(const QString& wording, qint64 rowId) {
    // Without an index there is nothing to update: buildIndex() will read the row from the table.
    if (index_) {
        const Keyed row{keyOf(wording), rowId};
        index_->insert(std::upper_bound(index_->begin(), index_->end(), row), row);
    }
}

// The wording must be the one the row was indexed under, letter case aside; with another, the
// entry is not found and stays.
void ThemeStore::unindexRow(const QString& wording, qint64 rowId) {
    if (index_) {
        const Keyed row{keyOf(wording), rowId};
        const auto at = std::lower_bound(index_->begin(), index_->end(), row);
        if (at != index_->end() && *at == row) {
            index_->erase(at);
        }
    }
}

// A row deleted meanwhile also gives nothing, but without an error, since the query itself
// succeeded.
std::optional<ThemeRecord> ThemeStore::currentRecord() {
    if (!hasCurrent() || !database_.isOpen()) {
        return std::nullopt;
    }
    const qint64 row = result_.current();
    std::optional<ThemeRecord> record;
    if (!database_.select(
            QStringLiteral("SELECT Id, Commentaires, Fichier FROM main.THEMES WHERE rowid = ?"),
            {row}, [&](const Database::Row& r) {
                record =
                    ThemeRecord{row, r.value(0).toString(), r.value(1), r.value(2).toLongLong()};
            })) {
        fail(database_.lastError());
        return std::nullopt;
    }
    return record;
}

std::optional<QList<ThemeRecord>> ThemeStore::allRecords() {
    QList<ThemeRecord> all;
    const bool read =
        openDatabase() &&
        database_.select(
            QStringLiteral(
                "SELECT rowid, Id, Commentaires, Fichier FROM main.THEMES ORDER BY rowid"),
            {}, [&](const Database::Row& row) {
                all.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2),
                            row.value(3).toLongLong()});
            });
    // Rows read before a failure are dropped, so part of the table is not taken for the whole.
    if (!read) {
        return std::nullopt;
    }
    return all;
}

// Tells a failed statement (no count) from one that ran but met no row: an update of a deleted row
// counts 0 and is refused.
bool ThemeStore::changed(const std::optional<int>& rows) {
    if (!rows) {
        return fail(database_.lastError());
    }
    return *rows == 1 || fail(QStringLiteral("The row no longer exists."));
}

bool ThemeStore::add(const QString& wording, qint64 noteNumber) {
    error_.clear();
    // Left before the row is written, so that lastChangeConfirmed() tells of the new row.
    result_.clear();
    if (!openDatabase() ||
        !changed(
            database_.change(QStringLiteral("INSERT INTO main.THEMES (Id, Fichier) VALUES (?, ?)"),
                             {wording, noteNumber}))) {
        return false;
    }
    const qint64 row = database_.lastInsertRowId();
    result_.assign({row});
    indexRow(wording, row);
    return true;
}

bool ThemeStore::renameCurrent(const QString& from, const QString& to,
                               const std::optional<QString>& abstract) {
    error_.clear();
    if (!hasCurrent()) {
        return fail(QStringLiteral("No current record."));
    }
    const qint64 row = result_.current();
    const bool written =
        abstract
            ? changed(database_.change(
                  QStringLiteral("UPDATE main.THEMES SET Id = ?, Commentaires = ? WHERE rowid = ?"),
                  {to, *abstract, row}))
            : changed(database_.change(
                  QStringLiteral("UPDATE main.THEMES SET Id = ? WHERE rowid = ?"), {to, row}));
    if (!written) {
        return false;
    }
    // A rename that changes only letter case keeps its key, so the same entry is taken out and put
    // back.
    unindexRow(from, row);
    indexRow(to, row);
    return true;
}

bool ThemeStore::setAbstract(qint64 rowId, const QString& abstract) {
    error_.clear();
    // The index holds nothing of the abstract and needs no update.
    return changed(
        database_.change(QStringLiteral("UPDATE main.THEMES SET Commentaires = ? WHERE rowid = ?"),
                         {abstract, rowId}));
}

bool ThemeStore::removeCurrent(const QString& wording) {
    error_.clear();
    if (!hasCurrent()) {
        return fail(QStringLiteral("No current record."));
    }
    const qint64 row = result_.current();
    // Only a failed statement counts as failure here; deleting a row that is already gone counts 0
    // and still leaves the result and the index.
    if (!database_.change(QStringLiteral("DELETE FROM main.THEMES WHERE rowid = ?"), {row})) {
        return fail(database_.lastError());
    }
    result_.removeCurrent();
    unindexRow(wording, row);
    return true;
}

// Gives 0 without a current record and also for a row with no number, so the two paths below are
// built from 0 in both cases. Each call reads the row again.
qint64 ThemeStore::noteNumber() {
    const std::optional<ThemeRecord> record = currentRecord();
    return record ? record->noteNumber : 0;
}

QString ThemeStore::notePath() {
    return state_.path(themefiles::noteFileName(noteNumber()));
}

QString ThemeStore::vocalPath() {
    return state_.path(themefiles::vocalFileName(noteNumber()));
}

} // namespace qb
