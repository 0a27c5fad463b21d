#pragma once

#include "platform/storage/DataSource.h"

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

// The folder's themes in its database, reached through the two bound data sources: BaseTexte,
// whose current record is the current theme, and Compte, which counts search results.
class ThemeStore {
public:
    explicit ThemeStore(ProgramState& state);

    DataSource& baseTexte() { return baseTexte_; }
    DataSource& compte() { return compte_; }
    Recordset& records() { return baseTexte_.recordset(); }

    // Points both sources at the open folder's database; neither is opened yet.
    void useFolderDatabase();
    // Closes what the queries opened; the next query enables BaseTexte again.
    void closeDatabases();

    void prepareQuery();
    // A query of its own was run on BaseTexte. Compte is given its count query but never run:
    // the record set the search walked gives the count.
    void themesQueried() { themesOpen_ = true; }
    bool selectAll();
    bool selectByWording(const QString& wording);
    bool hasCurrent();
    // The current record, or nothing when no stored row is current.
    std::optional<ThemeRecord> currentRecord();
    // Every row of the table in row order, read beside the current record without moving it;
    // nothing when the table cannot be read.
    std::optional<QList<ThemeRecord>> allRecords();

    // What the row index must learn of a change of the table the program made itself: the
    // current record was added with a wording or renamed, or a row was deleted.
    void rowAdded(const QString& wording);
    void rowRenamed(const QString& from, const QString& to);
    void rowDeleted(const QString& wording, qint64 rowId);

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

    void buildIndex();
    void indexRow(quint64 key, qint64 rowId);
    void unindexRow(quint64 key, qint64 rowId);

    ProgramState& state_;
    bool firstQuery_ = true;
    bool themesOpen_ = false;
    DataSource baseTexte_;
    DataSource compte_;
    // Every row id of the table by the key of its wording, in key order: read once from the open
    // database and kept in step with every change, so a theme is found by its row id instead of
    // by comparing every wording of the table. Sixteen bytes a row, and no wording held twice:
    // the key narrows the search to a row, and the database's own "=" confirms it.
    std::optional<std::vector<Keyed>> index_;
};

} // namespace qb
