#pragma once

#include "platform/storage/Database.h"
#include "platform/storage/Recordset.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <utility>

namespace qb {

// A bound data source: a database file, a record source on it and the record set of its last
// refresh, which bound controls (BoundText) follow.
//
// A disabled source runs no query: refresh() fails until it is enabled. The record set stays
// usable either way.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);

    // Takes effect at the next refresh, which closes the database open under another name.
    void setDatabaseName(const QString& path) { databaseName_ = path; }
    QString databaseName() const { return databaseName_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // A table name (THEMES) or one query: "Select * from THEMES where ..." gives rows that can
    // be changed, a count gives one row of values. Values for the query's ? marks are bound in
    // order, so a text never becomes part of the statement.
    void setRecordSource(const QString& text, QVariantList parameters = {}) {
        recordSource_ = text;
        parameters_ = std::move(parameters);
    }
    QString recordSource() const { return recordSource_; }
    QVariantList parameters() const { return parameters_; }

    // Opens the database when it is not open yet, runs the record source and makes the first
    // row current. Bound controls write back the row they showed first. On failure the record
    // set is empty and lastError() tells why.
    bool refresh();
    // The same object for the whole life of the source; refresh() fills it anew.
    Recordset& recordset() { return recordset_; }
    bool isDatabaseOpen() const { return database_.isOpen(); }
    // The open database, for a look-up beside the record source.
    Database& database() { return database_; }
    // Bound controls write back, the record set is emptied and the file closed.
    void closeDatabase();

    QString lastError() const { return error_; }

    // The table and columns the program's record sources rely on. They are checked each time the
    // file is opened, so that a file of another kind, or damaged, fails at its first query
    // instead of giving rows without the fields the program reads.
    void requireColumns(const QString& table, const QStringList& columns);

private:
    bool fail(const QString& reason);
    bool openDatabase();

    QString databaseName_;
    QString recordSource_;
    QString requiredTable_;
    QStringList requiredColumns_;
    QVariantList parameters_;
    bool enabled_ = true;
    Database database_;
    Recordset recordset_;
    QString error_;
};

} // namespace qb
