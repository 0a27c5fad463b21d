#include "themes/ThemeStore.h"

#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "core/ThemeFiles.h"
#include "platform/storage/Database.h"
#include "platform/storage/LineFormat.h"
#include "platform/storage/Recordset.h"
#include "themes/ThemeList.h"

namespace qb {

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
    if (countOpen_) {
        compte_.closeDatabase();
        countOpen_ = false;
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
    themesOpen_ = true;
    return ok;
}

bool ThemeStore::selectByWording(const QString& wording) {
    const QList<qint64> rows = index_ ? index_->value(ThemeList::folded(wording)) : QList<qint64>();
    if (!index_ || rows.size() > 1) {
        // Bound, not quoted into the text: any wording, a NUL character or a quote in it
        // included, reaches the database as it is.
        baseTexte_.setRecordSource(QStringLiteral("Select * from THEMES where Id = ?"), {wording});
    } else if (rows.isEmpty()) {
        baseTexte_.setRecordSource(QStringLiteral("Select * from THEMES where rowid is null"));
    } else {
        baseTexte_.setRecordSource(QStringLiteral("Select * from THEMES where rowid = ?"),
                                   {rows.first()});
    }
    const bool ok = baseTexte_.refresh();
    themesOpen_ = true;
    if (ok && !index_) {
        buildIndex();
    }
    return ok;
}

void ThemeStore::buildIndex() {
    QHash<QString, QList<qint64>> index;
    if (baseTexte_.database().select(
            QStringLiteral("SELECT rowid, Id FROM main.THEMES"), {}, [&](const Database::Row& row) {
                index[ThemeList::folded(row.value(1).toString())].append(row.value(0).toLongLong());
            })) {
        index_ = std::move(index);
    }
}

void ThemeStore::rowAdded(const QString& wording) {
    if (index_) {
        (*index_)[ThemeList::folded(wording)].append(records().rowId());
    }
}

void ThemeStore::rowRenamed(const QString& from, const QString& to) {
    const qint64 row = records().rowId();
    rowDeleted(from, row);
    if (index_) {
        (*index_)[ThemeList::folded(to)].append(row);
    }
}

void ThemeStore::rowDeleted(const QString& wording, qint64 rowId) {
    if (!index_) {
        return;
    }
    const QString key = ThemeList::folded(wording);
    QList<qint64>& rows = (*index_)[key];
    rows.removeOne(rowId);
    if (rows.isEmpty()) {
        index_->remove(key);
    }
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
    if (!read) {
        return std::nullopt;
    }
    return all;
}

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
