#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

namespace qb {

class DataSource;

// A multi-line text box bound to one field of a data source's record set. It shows the field of
// the current row (nothing for NULL or when there is no row) and writes what the user changed
// back into that row when the row is written, when another row becomes current and when the
// source is refreshed or closed. A disabled box keeps showing its text.
class BoundText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit BoundText(QWidget* parent = nullptr);

    // Follows source's record set from now on, showing field of its current row.
    void bind(DataSource& source, const QString& field);
    QString dataField() const { return field_; }

    // The user changed the text since the row was shown or written.
    bool isChanged() const;
    enum class Saved { Nothing, Written, Failed };
    // Writes a changed text into the current row at once. Nothing when the text was not changed
    // or there is no row to write it to; Failed when the row could not be written, the text then
    // stays as typed and changed, so the next save tries again.
    Saved saveNow();

signals:
    // The focus went to another control of the program (not to another program or a menu).
    void lostFocus();
    // A changed text could not be written as another row became current; the row shown next
    // replaces it.
    void lostOnLeavingRow();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showCurrentRow();
    void addToRow();
    void saveBeforeLeavingRow();

    QPointer<DataSource> source_;
    QString field_;
};

} // namespace qb
