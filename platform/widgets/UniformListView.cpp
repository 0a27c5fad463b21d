/*
 * Places, paints and scrolls the rows of a model by arithmetic: a row's top is its number times
 * the row height, less the scroll offset. The cached height and the scroll bar's value are the
 * state that painting, hit tests, selection and cursor movement share. When rows change,
 * rowsChanged() has updateGeometries() set the scroll range anew and repaints the viewport. A new
 * model, font or style sets the height back to 0, and the next call of rowHeight() measures it
 * again. Changes of the current row and the selection are also told to a screen reader.
 */
#include "platform/widgets/UniformListView.h"

#include "platform/widgets/UniformListAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace qb {

UniformListView::UniformListView(QWidget* parent) : QAbstractItemView(parent) {
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    accessible::hearAsList(*this);
}

void UniformListView::setModel(QAbstractItemModel* model) {
    if (this->model() != nullptr) {
        disconnect(this->model(), nullptr, this, nullptr);
    }
    QAbstractItemView::setModel(model);
    // The height was measured on the old model's first row and says nothing about the new one's.
    rowHeight_ = 0;
    if (model != nullptr) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &UniformListView::rowsChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &UniformListView::rowsChanged);
        connect(model, &QAbstractItemModel::rowsMoved, this, &UniformListView::rowsChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &UniformListView::rowsChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this, &UniformListView::rowsChanged);
    }
}

// The cached height is kept; only the scroll range and the picture depend on the number and order
// of rows.
void UniformListView::rowsChanged() {
    updateGeometries();
    viewport()->update();
}

int UniformListView::rows() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex UniformListView::row(int at) const {
    return model() != nullptr ? model()->index(at, 0, rootIndex()) : QModelIndex();
}

int UniformListView::rowHeight() const {
    if (rowHeight_ > 0) {
        return rowHeight_;
    }
    const QModelIndex first = row(0);
    if (!first.isValid()) {
        return fontMetrics().height();
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // At least 1, because shownRows(), indexAt() and others divide by the height.
    rowHeight_ = std::max(1, itemDelegateForIndex(first)->sizeHint(option, first).height());
    return rowHeight_;
}

std::pair<int, int> UniformListView::shownRows() const {
    const int h = rowHeight();
    const int first = verticalOffset() / h;
    // The -1 takes the last pixel shown, not the first one below it. With height 20, offset 50 and
    // a viewport of 100, rows 50 / 20 = 2 to 149 / 20 = 7 are shown; a list of 5 rows stops at 4.
    // In an empty list last is -1, so loops from first to last do nothing.
    const int last = std::min(rows() - 1, (verticalOffset() + viewport()->height() - 1) / h);
    return {first, last};
}

QRect UniformListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) {
        return {};
    }
    const int h = rowHeight();
    // Rows outside the viewport get a rectangle too, which scrollTo() needs. With height 20 and
    // offset 50, row 3 lies at y 10 and row 0 at y -50.
    return {0, index.row() * h - verticalOffset(), viewport()->width(), h};
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect r = visualRect(index);
    if (!r.isValid()) {
        return;
    }
    // Back to a distance from the top of the whole list, the scale in which the scroll bar counts.
    const int top = r.top() + verticalOffset();
    const int shown = viewport()->height();
    int value = verticalOffset();
    switch (hint) {
    case PositionAtTop:
        value = top;
        break;
    case PositionAtBottom:
        value = top + r.height() - shown;
        break;
    case PositionAtCenter:
        value = top - (shown - r.height()) / 2;
        break;
    case EnsureVisible:
        // Moves by the least that shows the row, and not at all if it is in full view. With height
        // 20, offset 50 and 100 pixels shown, row 10 ends at 220, past 150, so the offset becomes
        // 120.
        if (top < value) {
            value = top;
        } else if (top + r.height() > value + shown) {
            value = top + r.height() - shown;
        }
        break;
    }
    // The scroll bar limits the value to its range, so the cases above need not: row 0 at the
    // bottom asks for 20 - 100 = -80 and gets 0.
    verticalScrollBar()->setValue(value);
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
    // A negative y is refused before dividing, since division rounds towards zero and -5 / 20
    // would name row 0.
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0) {
        return {};
    }
    const int at = (point.y() + verticalOffset()) / rowHeight();
    return at < rows() ? row(at) : QModelIndex();
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rows();
    if (count == 0) {
        return {};
    }
    // Without a current row the count starts from -1, so moving down reaches row 0; the other
    // steps that fall below 0 are brought to row 0 by the clamp at the end.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // At least one row, so that the page keys still move when the viewport is lower than a row.
    const int page = std::max(1, viewport()->height() / rowHeight());
    int next = current;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        next = current - 1;
        break;
    case MoveDown:
    case MoveNext:
        next = current + 1;
        break;
    case MovePageUp:
        next = current - page;
        break;
    case MovePageDown:
        next = current + page;
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return row(std::clamp(next, 0, count - 1));
}

int UniformListView::horizontalOffset() const {
    // Rows are as wide as the viewport, so there is nothing to scroll to sideways.
    return 0;
}

int UniformListView::verticalOffset() const {
    return verticalScrollBar()->value();
}

bool UniformListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (selectionModel() == nullptr) {
        return;
    }
    const QRect r = rect.normalized();
    const int h = rowHeight();
    const int first = std::max(0, (r.top() + verticalOffset()) / h);
    // The rectangle's bottom is its last pixel, so it is included. With height 20 and offset 50, a
    // rectangle from y 5 to 30 takes rows 55 / 20 = 2 to 80 / 20 = 4.
    const int last = std::min(rows() - 1, (r.bottom() + verticalOffset()) / h);
    QItemSelection selection;
    // The test of the bottom keeps out a rectangle wholly above the first row: at offset 0, a
    // bottom of -5 would otherwise round to row 0 and select it.
    if (r.right() >= 0 && r.left() < viewport()->width() && r.bottom() >= -verticalOffset() &&
        first <= last) {
        selection.select(row(first), row(last));
    }
    // Passed on even when empty, so that a command that clears still clears when the rectangle
    // meets no row.
    selectionModel()->select(selection, command);
}

// Only the rows on screen count: a selection elsewhere needs no repainting.
QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    const auto [shownFirst, shownLast] = shownRows();
    const int h = rowHeight();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        // Only column 0 is shown, so a range starting further right covers nothing on screen.
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > 0) {
            continue;
        }
        const int first = std::max(range.top(), shownFirst);
        const int last = std::min(range.bottom(), shownLast);
        if (first <= last) {
            region +=
                QRect(0, first * h - verticalOffset(), viewport()->width(), (last - first + 1) * h);
        }
    }
    return region;
}

void UniformListView::updateGeometries() {
    const int shown = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(rowHeight());
    bar->setPageStep(std::max(1, shown));
    // The greatest offset puts the end of the last row at the viewport's lower edge: 50 rows of 20
    // pixels in a viewport of 100 give 900. A list that fits gives 0 and cannot scroll.
    bar->setRange(0, std::max(0, rows() * rowHeight() - shown));
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int dx, int dy) {
    // Shifts the pixels already drawn, so only the strip that comes into view has to be painted.
    viewport()->scroll(dx, dy);
}

void UniformListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Kept so that each row starts from the view's own state; otherwise the selected or disabled
    // look of one row would carry over to the next.
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const auto [first, last] = shownRows();
    for (int at = first; at <= last; ++at) {
        const QModelIndex index = row(at);
        option.rect = visualRect(index);
        if (!option.rect.intersects(event->rect())) {
            continue;
        }
        option.state = state;
        if (selectionModel() != nullptr && selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
            option.state &= ~QStyle::State_Enabled;
        }
        // Set for both outcomes, since the palette is shared by the rows and a disabled one would
        // leave its colours to those after it.
        option.palette.setCurrentColorGroup(
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled);
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void UniformListView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Has to precede updateGeometries(), which would otherwise set the scroll range from the
        // old height.
        rowHeight_ = 0;
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

void UniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Told even while the keyboard is in the edit field above the list, as Qt's own list view
    // does: a screen reader speaks the entry that typing has marked.
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        // The row number serves as the child number because RowList::child() counts its children
        // by row.
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void UniformListView::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        // The first row of each change is told: the list selects one row at a time.
        const auto tell = [this](const QItemSelection& rows, QAccessible::Event type) {
            if (rows.isEmpty() || rows.first().parent() != rootIndex()) {
                return;
            }
            QAccessibleEvent event(this, type);
            event.setChild(rows.first().top());
            QAccessible::updateAccessibility(&event);
        };
        // Moving the selection from row 5 to row 7 tells of row 7 added, then of row 5 removed; an
        // empty side tells nothing.
        tell(selected, QAccessible::SelectionAdd);
        tell(deselected, QAccessible::SelectionRemove);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

} // namespace qb
