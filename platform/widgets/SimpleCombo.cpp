#include "platform/widgets/SimpleCombo.h"

#include "platform/widgets/SortedListModel.h"
#include "platform/widgets/UniformListView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace qb {

SimpleCombo::SimpleCombo(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("EditField");
    // The rows of one-line wordings are all alike: a change anywhere in the list costs the rows
    // on screen, not every row of a full folder.
    view_ = new UniformListView(this);
    view_->setObjectName("EntryList");
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(edit_);
    column->addWidget(view_, 1);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        edit_->setFocus();
        choose(index.row());
    });
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        replaceable_ = false;
        stripRefused();
        follow();
    });
}

void SimpleCombo::setModel(SortedListModel* model) {
    model_ = model;
    view_->setModel(model);
}

QAbstractItemView* SimpleCombo::listView() const {
    return view_;
}

QString SimpleCombo::text() const {
    return edit_->text();
}

void SimpleCombo::setText(const QString& text) {
    replaceable_ = false;
    edit_->setText(text);
    follow();
}

void SimpleCombo::setTextSelected(const QString& text) {
    setText(text);
    replaceable_ = true;
    clickKeepsSelection_ = true;
    edit_->selectAll();
}

int SimpleCombo::count() const {
    return model_ != nullptr ? model_->rowCount() : 0;
}

QString SimpleCombo::entry(int index) const {
    return model_ != nullptr ? model_->index(index).data(Qt::DisplayRole).toString() : QString();
}

QStringList SimpleCombo::entries() const {
    QStringList all;
    all.reserve(count());
    for (int i = 0; i < count(); ++i) {
        all << entry(i);
    }
    return all;
}

int SimpleCombo::currentEntry() const {
    return view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

void SimpleCombo::showEntry(int index) {
    if (model_ == nullptr || index < 0 || index >= count()) {
        view_->setCurrentIndex({});
        return;
    }
    const QModelIndex at = model_->index(index);
    view_->setCurrentIndex(at);
    view_->scrollTo(at, QAbstractItemView::PositionAtTop);
}

// Typing never chooses: the entry is only marked and shown.
void SimpleCombo::follow() {
    if (model_ != nullptr) {
        showEntry(model_->firstWithPrefix(edit_->text()));
    }
}

void SimpleCombo::setCharacterFilter(std::function<bool(QChar)> accepts) {
    accepts_ = std::move(accepts);
}

void SimpleCombo::choose(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    replaceable_ = false;
    edit_->setText(entry(index));
    showEntry(index);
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
        const int cursor = int(std::min<qsizetype>(edit_->cursorPosition(), kept.size()));
        edit_->setText(kept);
        edit_->setCursorPosition(cursor);
    }
}

bool SimpleCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (replaceable_) {
            clickKeepsSelection_ = true;
            edit_->selectAll();
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return filterMouse(event);
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// The first click into the field, whether it gives the focus or the field had it already, keeps
// the text selected; a second one places the caret.
bool SimpleCombo::filterMouse(QEvent* event) {
    const bool firstClick = clickKeepsSelection_ && event->type() == QEvent::MouseButtonPress;
    clickKeepsSelection_ = false;
    if (replaceable_ && firstClick) {
        edit_->selectAll();
        return true;
    }
    replaceable_ = false;
    return false;
}

bool SimpleCombo::filterKey(QKeyEvent* key) {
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
        const int current = currentEntry();
        const int next = key->key() == Qt::Key_Up ? std::max(0, current - 1)
                                                  : std::min(count() - 1, current + 1);
        if (next != current) {
            choose(next);
        }
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Moves the focus on; the character filter is not asked.
        return false;
    default:
        break;
    }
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
    // A key that types over the text or moves the caret ends its being replaceable; Tab, F1 or a
    // shift key alone does not.
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        replaceable_ = false;
        break;
    default:
        replaceable_ = replaceable_ && key->text().isEmpty();
        break;
    }
    return false;
}

void SimpleCombo::focusInEvent(QFocusEvent* event) {
    edit_->setFocus();
    QWidget::focusInEvent(event);
}

} // namespace qb
