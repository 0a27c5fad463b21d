/*
 * Keeps a database file and a record set in step with the names set on the object. Setters only
 * store values; refresh() reopens the file if its name changed, checks the required columns and
 * runs the record source. Failures are kept as a text in error_.
 */
#include "platform/storage/DataSource.h"

namespace qb {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

bool DataSource::fail(const QString& reason) {
    error_ = reason;
    return false;
}

bool DataSource::refresh() {
    error_.clear();
    if (!enabled_) {
        return fail(QStringLiteral("The data source is disabled."));
    }
    if (database_.isOpen() && database_.path() != databaseName_) {
        closeDatabase();
    }
    if (!database_.isOpen() && !openDatabase()) {
        // Bound controls have nothing to write back into a file that could not be read.
        closeDatabase();
        // closeDatabase() leaves error_ alone, so the reason from openDatabase() survives.
        return false;
    }
    if (!recordset_.open(database_, recordSource_, parameters_)) {
        return fail(recordset_.lastError());
    }
    return true;
}

void DataSource::requireColumns(const QString& table, const QStringList& columns) {
    requiredTable_ = table;
    requiredColumns_ = columns;
}

// Can fail with the file already open, when the column check does; refresh() then closes it.
bool DataSource::openDatabase() {
    if (!database_.open(databaseName_)) {
        return fail(database_.lastError());
    }
    if (requiredTable_.isEmpty()) {
        return true;
    }
    const std::optional<QStringList> columns = database_.columnsOf(requiredTable_);
    if (!columns) {
        return fail(database_.lastError());
    }
    for (const QString& column : requiredColumns_) {
        if (!columns->contains(column, Qt::CaseInsensitive)) {
            return fail(
                QStringLiteral("The table %1 has no column %2.").arg(requiredTable_, column));
        }
    }
    return true;
}

void DataSource::closeDatabase() {
    // Emptied while the database is still open, because bound controls write back at this point.
    recordset_.clear();
    database_.close();
}

} // namespace qb
