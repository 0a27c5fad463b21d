/*
 * Steps through the rows of a query and writes changes back when the query selects whole rows of
 * one table. Such a source keeps only row ids and fetches fields from the database on demand; any
 * other source keeps its values in memory and is read-only. Both share position_, which runs from
 * -1 before the first row to size() after the last. Changes gather in changes_ after addNew() or
 * edit() and reach the database with update(), while moving away drops them. Failing calls leave
 * their reason in error_.
 */
#include "platform/storage/Recordset.h"

#include "platform/storage/Database.h"

#include <QRegularExpression>

#include <optional>

namespace qb {

namespace {

constexpr auto kNoCurrentRow = "No current record.";
constexpr auto kReadOnly = "This record set cannot be changed.";

// The table whose whole rows a record source selects, or nothing for any other query.
std::optional<QString> tableOf(const QString& recordSource) {
    // The back reference \1 demands a closing quote exactly when there was an opening one. "select
    // * from notes where id = 3" gives notes; "select * from main.notes" gives nothing, because a
    // dot follows the word, and so opens read-only.
    static const QRegularExpression wholeRows(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+("?)(\w+)\1(\s|;|$))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = wholeRows.match(recordSource);
    if (match.hasMatch()) {
        return match.captured(2);
    }
    return std::nullopt;
}

} // namespace

Recordset::Recordset(QObject* parent) : QObject(parent) {}

// Only one of the two lists is filled for a given source, and an empty table_ tells which.
int Recordset::size() const {
    return static_cast<int>(table_.isEmpty() ? values_.size() : rowIds_.size());
}

// An empty set is at both ends at once, so neither moveNext() nor movePrevious() can leave it.
bool Recordset::bof() const {
    return size() == 0 || position_ < 0;
}

bool Recordset::eof() const {
    return size() == 0 || position_ >= size();
}

// While a row is being added position_ still points at the old row, which must not pass for the
// current one.
bool Recordset::hasCurrentRow() const {
    return !bof() && !eof() && mode_ != Mode::Adding;
}

qint64 Recordset::rowId() const {
    return hasCurrentRow() && !table_.isEmpty() ? rowIds_[std::size_t(position_)] : 0;
}

// Returns false so that callers can report and return in one statement. A success does not reset
// the reason, so it means something only right after a failure.
bool Recordset::fail(const QString& reason) const {
    error_ = reason;
    return false;
}

bool Recordset::canChange() const {
    if (database_ == nullptr || table_.isEmpty()) {
        return fail(QString::fromLatin1(kReadOnly));
    }
    return true;
}

// The signal goes out before the mode and changes are reset, so a directly connected listener can
// still read the row and its pending values. A new row that was never written is dropped without
// this signal.
void Recordset::leave() {
    if (hasCurrentRow()) {
        emit aboutToLeaveRow();
    }
    mode_ = Mode::None;
    changes_.clear();
}

// Stepping past the last row succeeds once: with 3 rows, position_ goes from 2 to 3 and eof()
// becomes true; the next call fails.
bool Recordset::moveNext() {
    if (eof()) {
        return fail(QString::fromLatin1(kNoCurrentRow));
    }
    leave();
    ++position_;
    emit currentRowChanged();
    return true;
}

bool Recordset::movePrevious() {
    if (bof()) {
        return fail(QString::fromLatin1(kNoCurrentRow));
    }
    leave();
    --position_;
    emit currentRowChanged();
    return true;
}

// Pending changes win over stored values, and names compare without regard to case. In a new row a
// field not yet set is an invalid QVariant and no error.
QVariant Recordset::field(const QString& name) const {
    for (const auto& [column, value] : changes_) {
        if (column.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    if (mode_ == Mode::Adding) {
        return {};
    }
    if (bof() || eof()) {
        fail(QString::fromLatin1(kNoCurrentRow));
        return {};
    }
    if (table_.isEmpty()) {
        for (int i = 0; i < columns_.size(); ++i) {
            if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) {
                return values_[std::size_t(position_)][i];
            }
        }
        fail(QStringLiteral("No field %1.").arg(name));
        return {};
    }
    // Read anew at each call, so a change made to the row since opening is seen.
    const std::optional<QVariant> value =
        database_->value(QStringLiteral("SELECT %1 FROM main.%2 WHERE rowid = ?")
                             .arg(sqlQuoteName(name), sqlQuoteName(table_)),
                         {rowIds_[std::size_t(position_)]});
    if (!value) {
        fail(database_->lastError());
        return {};
    }
    return *value;
}

// Unlike the lookup by name this ignores changes_, so during an edit it gives the stored value.
QVariant Recordset::field(int index) const {
    if (bof() || eof() || mode_ == Mode::Adding) {
        fail(QString::fromLatin1(kNoCurrentRow));
        return {};
    }
    if (table_.isEmpty()) {
        if (index < 0 || index >= columns_.size()) {
            fail(QStringLiteral("No field %1.").arg(index));
            return {};
        }
        return values_[std::size_t(position_)][index];
    }
    QVariant value;
    // Stays false both for an index out of range and for a row that has gone since opening, as the
    // callback then never runs.
    bool found = false;
    if (!database_->select(
            QStringLiteral("SELECT * FROM main.%1 WHERE rowid = ?").arg(sqlQuoteName(table_)),
            {rowIds_[std::size_t(position_)]}, [&](const Database::Row& row) {
                if (index >= 0 && index < row.columnCount()) {
                    value = row.value(index);
                    found = true;
                }
            })) {
        fail(database_->lastError());
        return {};
    }
    if (!found) {
        fail(QStringLiteral("No field %1.").arg(index));
    }
    return value;
}

bool Recordset::addNew() {
    if (!canChange()) {
        return false;
    }
    // Must come before the mode is set, because it resets the mode to None. position_ is left
    // alone, so a move that abandons the new row starts from the old one.
    leave();
    mode_ = Mode::Adding;
    emit currentRowChanged();
    return true;
}

bool Recordset::edit() {
    if (!canChange()) {
        return false;
    }
    if (!hasCurrentRow()) {
        return fail(QString::fromLatin1(kNoCurrentRow));
    }
    // A second edit() before update() starts over, without the values set so far.
    mode_ = Mode::Editing;
    changes_.clear();
    return true;
}

bool Recordset::setField(const QString& name, const QVariant& value) {
    if (mode_ == Mode::None) {
        return fail(QStringLiteral("Begin a new row or an edit before setting %1.").arg(name));
    }
    // Setting a column twice replaces its value, so update() never names a column twice in one
    // statement.
    for (auto& [column, pending] : changes_) {
        if (column.compare(name, Qt::CaseInsensitive) == 0) {
            pending = value;
            return true;
        }
    }
    changes_.emplace_back(name, value);
    return true;
}

bool Recordset::update() {
    if (mode_ == Mode::None) {
        return fail(QStringLiteral("No new row or edit to write."));
    }
    // Emitted before changes_ is read, so a directly connected listener can still call setField()
    // and have its values written.
    emit aboutToWriteRow();
    QStringList names;
    QVariantList values;
    for (const auto& [column, value] : changes_) {
        names << sqlQuoteName(column);
        values << value;
    }
    const QString table = sqlQuoteName(table_);
    if (mode_ == Mode::Adding) {
        // SQL has no INSERT with an empty column list, so a row without any set field needs the
        // DEFAULT VALUES form.
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO main.%1 DEFAULT VALUES").arg(table)
                                : QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                                      .arg(table, names.join(QStringLiteral(", ")),
                                           QStringList(names.size(), QStringLiteral("?"))
                                               .join(QStringLiteral(", ")));
        if (!database_->change(sql, values)) {
            return fail(database_->lastError());
        }
        // The new row joins at the end whatever order the source had, and becomes current: after 3
        // rows it stands at position 3.
        rowIds_.push_back(database_->lastInsertRowId());
        position_ = size() - 1;
    } else if (!names.isEmpty()) {
        // The row id goes last to match the final placeholder. Names a and b give "SET a = ?, b =
        // ? WHERE rowid = ?", each name quoted, with three values.
        values << rowIds_[std::size_t(position_)];
        const std::optional<int> changed =
            database_->change(QStringLiteral("UPDATE main.%1 SET %2 = ? WHERE rowid = ?")
                                  .arg(table, names.join(QStringLiteral(" = ?, "))),
                              values);
        if (!changed) {
            // Returning early keeps the mode and the pending changes, so the caller can correct a
            // value and call update() again.
            return fail(database_->lastError());
        }
        if (*changed == 0) {
            return fail(QStringLiteral("The row no longer exists."));
        }
    }
    mode_ = Mode::None;
    changes_.clear();
    emit currentRowChanged();
    return true;
}

bool Recordset::deleteCurrent() {
    if (!canChange()) {
        return false;
    }
    if (!hasCurrentRow()) {
        return fail(QString::fromLatin1(kNoCurrentRow));
    }
    if (!database_->change(
            QStringLiteral("DELETE FROM main.%1 WHERE rowid = ?").arg(sqlQuoteName(table_)),
            {rowIds_[std::size_t(position_)]})) {
        return fail(database_->lastError());
    }
    // position_ stays put, so the following row slides into its place; after deleting the last row
    // it equals size() and eof() holds.
    rowIds_.erase(rowIds_.begin() + std::ptrdiff_t(position_));
    mode_ = Mode::None;
    changes_.clear();
    emit currentRowChanged();
    return true;
}

// Writes one field at once, outside the edit cycle: pending changes and mode stay as they are, and
// no signal is emitted.
bool Recordset::writeField(const QString& name, const QVariant& value) {
    if (!canChange()) {
        return false;
    }
    if (!hasCurrentRow()) {
        return fail(QString::fromLatin1(kNoCurrentRow));
    }
    const std::optional<int> changed =
        database_->change(QStringLiteral("UPDATE main.%1 SET %2 = ? WHERE rowid = ?")
                              .arg(sqlQuoteName(table_), sqlQuoteName(name)),
                          {value, rowIds_[std::size_t(position_)]});
    if (!changed) {
        return fail(database_->lastError());
    }
    return *changed == 1 || fail(QStringLiteral("The row no longer exists."));
}

bool Recordset::open(Database& database, const QString& recordSource,
                     const QVariantList& parameters) {
    // Runs while the old database and rows are still in place, so listeners can read the row being
    // left.
    leave();
    // Only the address is kept, so the database must outlive this use of it, until clear() or
    // another open().
    database_ = &database;
    rowIds_.clear();
    values_.clear();
    columns_.clear();
    position_ = 0;
    const QString source = recordSource.trimmed();
    static const QRegularExpression tableName(QStringLiteral(R"(^\w+$)"));
    const bool wholeTable = tableName.match(source).hasMatch();
    table_ = wholeTable ? source : tableOf(source).value_or(QString());
    const QString sql =
        wholeTable ? QStringLiteral("SELECT * FROM %1").arg(sqlQuoteName(source)) : source;
    bool gotRowIds = true;
    const bool ran =
        !source.isEmpty() && database.select(sql, parameters, [&](const Database::Row& row) {
            if (!table_.isEmpty()) {
                // Whole-row sources must deliver the row id as their first column. The check runs
                // per row, so a table without rows passes it.
                gotRowIds = gotRowIds && row.columnName(0) == QLatin1String("rowid");
                rowIds_.push_back(row.value(0).toLongLong());
                return;
            }
            // Column names come from the first row, so a query that returns no rows leaves the
            // list empty.
            if (columns_.isEmpty()) {
                for (int i = 0; i < row.columnCount(); ++i) {
                    columns_ << row.columnName(i);
                }
            }
            QVariantList values;
            for (int i = 0; i < row.columnCount(); ++i) {
                values << row.value(i);
            }
            values_.push_back(std::move(values));
        });
    if (!ran || !gotRowIds) {
        // Built before clear(), which empties the table_ used in the message.
        const QString reason = source.isEmpty() ? QStringLiteral("No record source.")
                               : !ran           ? database.lastError()
                                      : QStringLiteral("%1 gives no row ids.").arg(table_);
        clear();
        return fail(reason);
    }
    emit currentRowChanged();
    return true;
}

void Recordset::clear() {
    leave();
    database_ = nullptr;
    table_.clear();
    rowIds_.clear();
    values_.clear();
    columns_.clear();
    position_ = 0;
    emit currentRowChanged();
}

} // namespace qb
