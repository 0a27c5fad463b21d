/*
 * Finds, lists and tracks the rows of the folder's THEMES table, with the current record held by
 * one bound data source. Lookups by wording use an in-memory index of hashed wordings and row ids,
 * built after the first lookup that succeeds. Rows the program adds, renames or deletes must be
 * reported through the row methods, or later lookups miss them. Changing folder or closing drops
 * the index, so it never describes another database.
 */
#include "themes/ThemeStore.h"

#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "core/ThemeFiles.h"
#include "platform/storage/CaseFold.h"
#include "platform/storage/Database.h"
#include "platform/storage/LineFormat.h"
#include "platform/storage/Recordset.h"

#include <algorithm>

namespace qb {

namespace {

// The same number for every wording the database's "=" finds equal: a hash of the wording with
// its letters folded to small ones (FNV-1a).
quint64 keyOf(QStringView wording) {
    // Each step mixes in one whole 16-bit unit and multiplies modulo 2^64, so the order of the
    // letters counts. An empty wording keeps the starting value.
    quint64 key = 14695981039346656037ULL;
    for (const QChar c : wording) {
        key = (key ^ CaseFold::lower(c.unicode())) * 1099511628211ULL;
    }
    return key;
}

} // namespace

ThemeStore::ThemeStore(ProgramState& state) : state_(state) {
    baseTexte_.setObjectName("BaseTexte");
    compte_.setObjectName("Compte");
    baseTexte_.setEnabled(false);
    // A damaged or foreign file fails at the first query rather than giving rows without fields.
    const QStringList fields = {themefiles::wordingField, themefiles::abstractField,
                                themefiles::noteField};
    baseTexte_.requireColumns(themefiles::table, fields);
    compte_.requireColumns(themefiles::table, fields);
}

void ThemeStore::useFolderDatabase() {
    const QString path = state_.folderFile(FolderFiles::databaseExtension);
    baseTexte_.setDatabaseName(path);
    compte_.setDatabaseName(path);
    index_.reset();
}

void ThemeStore::closeDatabases() {
    index_.reset();
    if (themesOpen_) {
        baseTexte_.closeDatabase();
        themesOpen_ = false;
    }
    firstQuery_ = true;
}

void ThemeStore::prepareQuery() {
    if (firstQuery_) {
        baseTexte_.setEnabled(true);
    }
    firstQuery_ = false;
}

bool ThemeStore::selectAll() {
    baseTexte_.setRecordSource(themefiles::table);
    const bool ok = baseTexte_.refresh();
    // Set even when the refresh failed, so that closeDatabases still closes the source.
    themesOpen_ = true;
    return ok;
}

// Without an index the table is searched by wording, and success then builds the index. With one,
// the number of rows sharing the key picks the query: none gives an empty result, one is fetched
// by row id, and several, be they duplicates or a key collision, are left to the comparison of
// wordings.
bool ThemeStore::selectByWording(const QString& wording) {
    const auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
    // Only keys are compared, so the row id 0 in the probe plays no part. Without an index the
    // pair stays unused: the test below stops at !index_.
    const auto [first, last] =
        index_
            ? std::equal_range(index_->cbegin(), index_->cend(), Keyed{keyOf(wording), 0}, byKey)
            : std::pair<std::vector<Keyed>::const_iterator, std::vector<Keyed>::const_iterator>();
    if (!index_ || last - first > 1) {
        // Bound, not quoted into the text: any wording, a NUL character or a quote in it
        // included, reaches the database as it is.
        baseTexte_.setRecordSource(QStringLiteral("Select * from THEMES where Id = ?"), {wording});
    } else if (first == last) {
        baseTexte_.setRecordSource(QStringLiteral("Select * from THEMES where rowid is null"));
    } else {
        // Another wording may share the key: the row is the theme only if its wording is equal.
        baseTexte_.setRecordSource(
            QStringLiteral("Select * from THEMES where rowid = ? and Id = ?"),
            {first->rowId, wording});
    }
    const bool ok = baseTexte_.refresh();
    themesOpen_ = true;
    if (ok && !index_) {
        buildIndex();
    }
    return ok;
}

// Fills a local vector and keeps it only after a full read. If the read fails, index_ stays empty
// and the next lookup by wording tries again.
void ThemeStore::buildIndex() {
    std::vector<Keyed> index;
    if (baseTexte_.database().select(
            QStringLiteral("SELECT rowid, Id FROM main.THEMES"), {}, [&](const Database::Row& row) {
                index.push_back({keyOf(row.value(1).toString()), row.value(0).toLongLong()});
            })) {
        std::sort(index.begin(), index.end());
        index.shrink_to_fit();
        index_ = std::move(index);
    }
}

// Inserts at the sorted place, by key and then row id: (5, 9) goes between (5, 2) and (7, 1).
// Without an index nothing is lost, since a later build reads the row from the table.
void ThemeStore::indexRow(quint64 key, qint64 rowId) {
    if (index_) {
        const Keyed row{key, rowId};
        index_->insert(std::upper_bound(index_->begin(), index_->end(), row), row);
    }
}

void ThemeStore::unindexRow(quint64 key, qint64 rowId) {
    if (index_) {
        const Keyed row{key, rowId};
        const auto at = std::lower_bound(index_->begin(), index_->end(), row);
        // lower_bound may stop at another row's entry when the pair is absent; that entry must
        // stay.
        if (at != index_->end() && *at == row) {
            index_->erase(at);
        }
    }
}

void ThemeStore::rowAdded(const QString& wording) {
    indexRow(keyOf(wording), records().rowId());
}

void ThemeStore::rowRenamed(const QString& from, const QString& to) {
    // The renamed record must still be current here. Its key changes but its row id does not.
    const qint64 row = records().rowId();
    unindexRow(keyOf(from), row);
    indexRow(keyOf(to), row);
}

void ThemeStore::rowDeleted(const QString& wording, qint64 rowId) {
    unindexRow(keyOf(wording), rowId);
}

bool ThemeStore::hasCurrent() {
    Recordset& r = records();
    return !r.bof() && !r.eof();
}

std::optional<ThemeRecord> ThemeStore::currentRecord() {
    if (!hasCurrent()) {
        return std::nullopt;
    }
    Recordset& r = records();
    return ThemeRecord{r.rowId(), r.field(themefiles::wordingField).toString(),
                       r.field(themefiles::abstractField), noteNumber()};
}

std::optional<QList<ThemeRecord>> ThemeStore::allRecords() {
    QList<ThemeRecord> all;
    const bool read = baseTexte_.database().select(
        QStringLiteral("SELECT rowid, Id, Commentaires, Fichier FROM main.THEMES ORDER BY rowid"),
        {}, [&](const Database::Row& row) {
            all.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2),
                        row.value(3).toLongLong()});
        });
    // A failed read drops the rows gathered so far; an empty table gives an empty list instead.
    if (!read) {
        return std::nullopt;
    }
    return all;
}

// A null field gives 0, and both paths below are then built from 0.
qint64 ThemeStore::noteNumber() {
    return records().field(themefiles::noteField).toLongLong();
}

QString ThemeStore::notePath() {
    return state_.path(themefiles::noteFileName(noteNumber()));
}

QString ThemeStore::vocalPath() {
    return state_.path(themefiles::vocalFileName(noteNumber()));
}

} // namespace qb
