/*
 * Pairs an edit field with a sorted list over one string list model and keeps the keyboard focus
 * in the field. Mouse clicks and arrow keys both end in choose, which selects the row, copies its
 * text into the field and emits chosen. Key presses pass through eventFilter before the field sees
 * them; user edits that arrive another way, such as by pasting, are cleaned afterwards by
 * stripRefused. Insertions and bulk loads both order by before, which the binary search in
 * addEntry relies on.
 */
#include "platform/SimpleCombo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace qb {
bool SimpleCombo::before(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

SimpleCombo::SimpleCombo(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("EditField");
    view_ = new QListView(this);
    view_->setObjectName("EntryList");
    view_->setUniformItemSizes(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFocusPolicy(Qt::NoFocus);
    model_ = new QStringListModel(this);
    view_->setModel(model_);
    column->addWidget(edit_);
    column->addWidget(view_, 1);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(view_, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The field has the focus back before chosen is emitted, so a slot that moves the focus
        // elsewhere has the last word.
        edit_->setFocus();
        choose(index.row());
    });
    connect(edit_, &QLineEdit::textEdited, this, [this] { stripRefused(); });
}

QString SimpleCombo::text() const {
    return edit_->text();
}

void SimpleCombo::setText(const QString& text) {
    edit_->setText(text);
}

int SimpleCombo::count() const {
    return model_->rowCount();
}

QString SimpleCombo::entry(int index) const {
    return model_->data(model_->index(index), Qt::DisplayRole).toString();
}

QStringList SimpleCombo::entries() const {
    return model_->stringList();
}

// Finds the place by binary search, so the list must already be in order. Adding APPLE to apple
// and Pear returns 1: the equal apple stays first.
int SimpleCombo::addEntry(const QString& text) {
    const QStringList& list = model_->stringList();
    // After any equal entries, so that equal wordings keep the order they were added in.
    const int at = int(std::upper_bound(list.begin(), list.end(), text, before) - list.begin());
    model_->insertRows(at, 1);
    model_->setData(model_->index(at), text);
    return at;
}

void SimpleCombo::removeEntry(int index) {
    model_->removeRows(index, 1);
}

void SimpleCombo::clear() {
    model_->setStringList({});
}

void SimpleCombo::setEntries(QStringList entries) {
    // Stable, so equal wordings keep the order they were given in, as with addEntry.
    std::stable_sort(entries.begin(), entries.end(), before);
    model_->setStringList(entries);
}

void SimpleCombo::setCharacterFilter(std::function<bool(QChar)> accepts) {
    accepts_ = std::move(accepts);
}

void SimpleCombo::choose(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    view_->setCurrentIndex(model_->index(index));
    edit_->setText(entry(index));
    emit chosen(index);
}

void SimpleCombo::stripRefused() {
    if (!accepts_) {
        return;
    }
    const QString text = edit_->text();
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (accepts_(c)) {
            kept.append(c);
        }
    }
    if (kept != text) {
        // Dropping characters shortens the text, so the cursor is capped: ab12 with digits refused
        // and the cursor at 4 becomes ab with the cursor at 2.
        const int cursor = int(std::min<qsizetype>(edit_->cursorPosition(), kept.size()));
        // setText does not emit textEdited, so this does not call stripRefused again.
        edit_->setText(kept);
        edit_->setCursorPosition(cursor);
    }
}

bool SimpleCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_ || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        return true;
    case Qt::Key_Insert:
        emit insertPressed();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // No selection counts as -1, from which Up and Down both lead to row 0. On an empty list
        // Down stays at -1, and choose refuses the 0 that Up gives.
        const int current = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
        const int next = key->key() == Qt::Key_Up ? std::max(0, current - 1)
                                                  : std::min(count() - 1, current + 1);
        if (next != current) {
            choose(next);
        }
        return true;
    }
    default:
        break;
    }
    // Keys that carry no text, such as Left or Home, skip the filter and go on to the field.
    if (accepts_ && !key->text().isEmpty()) {
        // Backspace reaches the field; every other character the filter refuses, Ctrl chords
        // included, is dropped here.
        const QChar c = key->text().at(0);
        if (key->key() != Qt::Key_Backspace && !accepts_(c)) {
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SimpleCombo::focusInEvent(QFocusEvent* event) {
    edit_->setFocus();
    QWidget::focusInEvent(event);
}

} // namespace qb
