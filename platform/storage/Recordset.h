#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace qb {

class Database;

// The rows a data source's record source gave on its last refresh, with a current row.
//
// A record source that selects whole rows of a table (the table's name, or "Select * from T ...")
// gives a set of rows that can be changed: the set keeps their row ids, and every field is read
// from and written to the table by row id and by name, so the table's other columns are never
// touched. Any other query (a count) gives a set of values that can be read only.
//
// Positions work as a bound record set's: before the first row is begin-of-file, after the last
// one end-of-file, and neither has a current row; an empty set is at both. A change is begun with
// addNew() or edit(), given its fields with setField() and written with update(); moving or
// refreshing before update() drops it.
//
// A failed call returns false (a field, a null QVariant) and leaves its reason in lastError().
class Recordset : public QObject {
    Q_OBJECT
public:
    explicit Recordset(QObject* parent = nullptr);

    bool bof() const;
    bool eof() const;
    // A stored row is current: neither end of the set, and no new row being added.
    bool hasCurrentRow() const;
    // The table's row id of the current row; 0 when no stored row is current.
    qint64 rowId() const;
    bool isAdding() const { return mode_ == Mode::Adding; }

    // The rows of the set: every row the record source gave, less those deleted since.
    int size() const;

    bool movePrevious();
    bool moveNext();

    // A field of the current row, or of the row being changed once setField() gave it. A count
    // gives its number as field 0.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;

    // Begins a new row; it is appended to the set by update() and becomes the current row.
    bool addNew();
    // Begins a change of the current row.
    bool edit();
    bool setField(const QString& name, const QVariant& value);
    // Writes the new or changed row, as one transaction.
    bool update();
    // Removes the current row from the table and the set; the row after it becomes current, or
    // end-of-file when it was the last.
    bool deleteCurrent();
    // Writes one field of the current row at once, outside any change begun: a bound control
    // saving what the user typed.
    bool writeField(const QString& name, const QVariant& value);
    // Whether the disk confirmed the last row written or deleted. A write it did not confirm has
    // still taken place and is in the table (Database::lastChangeConfirmed).
    bool lastWriteConfirmed() const;

    QString lastError() const { return error_; }

    // Runs the record source on the database, with the parameters bound to its ? marks, and
    // makes the first row current. On failure the set is empty.
    bool open(Database& database, const QString& recordSource, const QVariantList& parameters = {});
    // Empties the set and forgets the database; bound controls write back first.
    void clear();

signals:
    // The current row is about to be left (a move, a new row, a refresh): bound controls write
    // back what the user changed while there is still a row to write it to.
    void aboutToLeaveRow();
    // update() is about to write the row: bound controls add their changed values to it.
    void aboutToWriteRow();
    // Another row is current, or the current row was written: bound controls show it.
    void currentRowChanged();

private:
    enum class Mode { None, Editing, Adding };

    bool fail(const QString& reason) const;
    bool canChange() const;
    void leave();

    Database* database_ = nullptr;
    QString table_; // empty for a set of values
    std::vector<qint64> rowIds_;
    QStringList columns_;
    std::vector<QVariantList> values_;
    int position_ = 0;
    Mode mode_ = Mode::None;
    std::vector<std::pair<QString, QVariant>> changes_;
    mutable QString error_;
};

} // namespace qb
