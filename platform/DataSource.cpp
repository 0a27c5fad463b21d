/*
 * Opens the named database and then the recordset on it; a failure returns false with its reason
 * kept in error_.
 */
#include "platform/DataSource.h"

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
    // An open database is kept while its path still equals databaseName_; otherwise it is closed
    // here so that the next step opens the new one.
    if (database_.isOpen() && database_.path() != databaseName_) {
        closeDatabase();
    }
    if (!database_.isOpen() && !database_.open(databaseName_)) {
        recordset_.clear();
        return fail(database_.lastError());
    }
    if (!recordset_.open(database_, recordSource_)) {
        return fail(recordset_.lastError());
    }
    return true;
}

void DataSource::closeDatabase() {
    recordset_.clear();
    database_.close();
}

} // namespace qb
