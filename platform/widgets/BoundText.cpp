/*
 * Keeps a text box and one record set field in step, with the document's modified flag as the only
 * mark of unsaved typing. The record set's signals drive it: changed text is handed over before a
 * row is left or written, and the box is reloaded when the current row changes. bind has to come
 * first, since it sets the source those handlers read.
 */
#include "platform/widgets/BoundText.h"

#include "platform/storage/DataSource.h"

#include <QFocusEvent>

namespace qb {

BoundText::BoundText(QWidget* parent) : QPlainTextEdit(parent) {}

void BoundText::bind(DataSource& source, const QString& field) {
    // Without this, a box bound a second time would still react to its former record set.
    if (source_) {
        disconnect(&source_->recordset(), nullptr, this, nullptr);
    }
    source_ = &source;
    field_ = field;
    Recordset* rows = &source.recordset();
    connect(rows, &Recordset::aboutToLeaveRow, this, &BoundText::saveBeforeLeavingRow);
    connect(rows, &Recordset::aboutToWriteRow, this, &BoundText::addToRow);
    connect(rows, &Recordset::currentRowChanged, this, &BoundText::showCurrentRow);
    showCurrentRow();
}

bool BoundText::isChanged() const {
    return document()->isModified();
}

BoundText::Saved BoundText::saveNow() {
    if (!source_ || !isChanged() || !source_->recordset().hasCurrentRow()) {
        return Saved::Nothing;
    }
    if (!source_->recordset().writeField(field_, toPlainText())) {
        return Saved::Failed;
    }
    // Cleared only after a successful write, so a failed one leaves the text marked for another
    // try.
    document()->setModified(false);
    return Saved::Written;
}

void BoundText::saveBeforeLeavingRow() {
    if (saveNow() == Saved::Failed) {
        emit lostOnLeavingRow();
    }
}

// Leaves the modified flag set, unlike saveNow.
void BoundText::addToRow() {
    if (isChanged()) {
        source_->recordset().setField(field_, toPlainText());
    }
}

void BoundText::showCurrentRow() {
    const Recordset& rows = source_->recordset();
    // A row being added is shown too, though saveNow writes only when there is a current row.
    const bool shown = rows.hasCurrentRow() || rows.isAdding();
    setPlainText(shown ? rows.field(field_).toString() : QString());
    document()->setModified(false);
}

void BoundText::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit lostFocus();
    }
}

} // namespace qb
