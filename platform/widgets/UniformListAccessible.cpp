/*
 * Presents a UniformListView to Qt's accessibility layer as a list with row items. hearAsList
 * installs a factory that wraps the view in a RowList; this makes a RowItem when a row is asked
 * for and registers it with QAccessible, which then frees it by its id. An item works out its row
 * afresh for each question, and its actions go back through the RowList to the view's selection
 * model. The made items are shared state: child() adds to them and trims them, and model changes
 * drop those whose row is gone, so a pointer from child() is good only until its item is
 * forgotten.
 */
#include "platform/widgets/UniformListAccessible.h"

#include "platform/widgets/UniformListView.h"

#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>

#include <vector>

namespace qb::accessible {
namespace {

// One row of the list as a screen reader hears it. It follows its row while rows are added or
// removed before it, and is gone with its row.
class RowItem : public QAccessibleInterface,
                public QAccessibleTableCellInterface,
                public QAccessibleActionInterface {
public:
    RowItem(QAbstractItemView& view, const QModelIndex& index) : view_(&view), index_(index) {}

    // The row it stands for, or -1 once that row is gone from the list.
    int row() const {
        // An index can be valid and still not belong here: the view may have been given another
        // model or another root since. Without these two tests, a row of the old model would pass
        // for the row of the same number in the new one.
        const bool shown = view_ != nullptr && index_.isValid() &&
                           index_.model() == view_->model() &&
                           index_.parent() == view_->rootIndex();
        return shown ? index_.row() : -1;
    }

    bool isValid() const override { return row() >= 0; }
    // A row has no QObject behind it, so Qt cannot find this interface through an object; it is
    // known by the id that RowList::child registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* list = parent();
        return list != nullptr ? list->window() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        switch (t) {
        case QAccessible::Name: {
            // A model that gives no text of its own for speech is read out by what it displays.
            const QString spoken = index_.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? index_.data(Qt::DisplayRole).toString() : spoken;
        }
        case QAccessible::Description:
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect r = view_->visualRect(index_);
        // visualRect() counts from the viewport's corner, while accessibility works in screen
        // coordinates. With the viewport at (100, 200) on the screen, a row at y 40 is reported at
        // y 240.
        return r.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State s;
        // A gone row is reported by the invalid flag alone; the lines below need a live view and
        // index.
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // In screen coordinates, as rect() is, so that the two can be compared. A row scrolled out
        // of the viewport does not meet it and counts as invisible and offscreen, though it still
        // exists.
        const QRect shown(view_->viewport()->mapToGlobal(QPoint(0, 0)), view_->viewport()->size());
        s.invisible = !view_->isVisible() || !shown.intersects(rect());
        s.offscreen = s.invisible;
        s.selected = isSelected();
        // Follows the view's current row, whether or not the view has the keyboard focus.
        s.focused = view_->currentIndex() == index_;
        const Qt::ItemFlags flags = index_.flags();
        s.disabled = !(flags & Qt::ItemIsEnabled);
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            s.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
            s.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        s.checkable = flags.testFlag(Qt::ItemIsUserCheckable);
        // A model without check states returns an empty value here, which converts to 0, the
        // unchecked state.
        s.checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return s;
    }

    // The casts matter: with several base classes, each base part has its own address, and a plain
    // conversion of this to void* would hand the caller the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
        }
    }

    bool isSelected() const override {
        // isValid() comes first because it also proves that view_ is not null.
        return isValid() && view_->selectionModel() != nullptr &&
               view_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? 0 : -1; }
    int rowIndex() const override { return row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // A screen reader may select the row or take it out of the selection, as in any list.
    QStringList actionNames() const override {
        return isSelectable() ? QStringList{toggleAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        // Tested again here, as the row may have gone or lost its selectable flag since the action
        // names were read.
        if (name != toggleAction() || !isSelectable()) {
            return;
        }
        // Going through the list applies its rule for the selection mode: in single selection,
        // selecting this row replaces the one selected before.
        QAccessibleTableInterface* list = table()->tableInterface();
        if (isSelected()) {
            list->unselectRow(row());
        } else {
            list->selectRow(row());
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isSelectable() const { return isValid() && (index_.flags() & Qt::ItemIsSelectable); }

    // Becomes null by itself when the view is destroyed, which row() and parent() test for.
    QPointer<QAbstractItemView> view_;
    QPersistentModelIndex index_;
};

// The view as a one-column table of list role, as Qt presents its own list view. Its items are
// made when asked for; it keeps the last few, and the current row's as long as it is current, so
// that a screen reader asking again finds the same item.
class RowList : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit RowList(UniformListView& view) : QAccessibleWidget(&view, QAccessible::List) {}
    ~RowList() override {
        for (const Made& made : made_) {
            // The items were registered with QAccessible, so they are freed through it: this
            // deletes the item and withdraws its id together. A plain delete would leave the id
            // pointing at freed memory.
            QAccessible::deleteAccessibleInterface(made.id);
        }
    }

    int childCount() const override { return rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= rowCount()) {
            return nullptr;
        }
        // Comes before the search, so that items of removed rows neither take up room nor count
        // towards the limit.
        forgetGone();
        for (const Made& made : made_) {
            // Compared by the item's present row, not by the number it was made for: an item made
            // for row 3 answers for row 4 once a row is inserted above it.
            if (made.item->row() == index) {
                return made.item;
            }
        }
        auto* item = new RowItem(*view(), view()->model()->index(index, 0, view()->rootIndex()));
        made_.push_back({QAccessible::registerAccessibleInterface(item), item});
        // The 33rd item pushes one out. No two items share a row, so at most one is current and
        // one of the two oldest goes; the new item, at the back, is not the one freed before it is
        // returned.
        if (made_.size() > keptItems) {
            forgetOldest();
        }
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only the constness is cast away, because tableCellInterface() is not a const method; the
        // child is not changed.
        QAccessibleInterface* face = const_cast<QAccessibleInterface*>(child);
        QAccessibleTableCellInterface* cell =
            face != nullptr ? face->tableCellInterface() : nullptr;
        // Turns away null, interfaces that are not cells, and items of another list, whose row
        // number would mean nothing here. An item of this list whose row is gone also gives -1,
        // through rowIndex().
        if (cell == nullptr || cell->table() != this) {
            return -1;
        }
        return cell->rowIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        // A point on the frame or the scroll bar lies within the widget but on no row.
        if (!view()->viewport()->rect().contains(at)) {
            return nullptr;
        }
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? child(current.row()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        // The base class answers for the other interfaces of a widget.
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return column == 0 ? child(row) : nullptr;
    }
    // With one column, a selected row is exactly one selected cell.
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows()) {
            cells << child(row);
        }
        return cells;
    }
    QString columnDescription(int column) const override {
        return model() != nullptr ? model()->headerData(column, Qt::Horizontal).toString()
                                  : QString();
    }
    QString rowDescription(int row) const override {
        return model() != nullptr ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return isColumnSelected(0) ? 1 : 0; }
    int selectedRowCount() const override {
        int count = 0;
        for (const QItemSelectionRange& range : selection()) {
            // Ranges are counted by height without walking their rows: rows 2 to 4 and row 7 give
            // 3 + 1 = 4.
            count += range.height();
        }
        return count;
    }
    // An empty list reports no column either, so the table is 0 by 0 rather than 0 by 1.
    int columnCount() const override { return rowCount() > 0 ? 1 : 0; }
    int rowCount() const override {
        return model() != nullptr ? model()->rowCount(view()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override {
        return isColumnSelected(0) ? QList<int>{0} : QList<int>();
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QItemSelectionRange& range : selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                rows << row;
            }
        }
        return rows;
    }
    bool isColumnSelected(int column) const override {
        // The row count is tested because in an empty list 0 selected of 0 rows would pass for a
        // selected column.
        return column == 0 && rowCount() > 0 && selectedRowCount() == rowCount();
    }
    bool isRowSelected(int row) const override {
        return view()->selectionModel() != nullptr &&
               view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override {
        const QModelIndex index = indexOf(row);
        if (!index.isValid() || view()->selectionMode() == QAbstractItemView::NoSelection) {
            return false;
        }
        // The selection model knows nothing of the view's selection mode, so single selection is
        // kept here by clearing first. In the other modes the row is added to what is already
        // selected.
        const bool single = view()->selectionMode() == QAbstractItemView::SingleSelection;
        view()->selectionModel()->select(
            index, (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                       QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int column) override {
        const QAbstractItemView::SelectionMode mode = view()->selectionMode();
        const bool many = mode == QAbstractItemView::MultiSelection ||
                          mode == QAbstractItemView::ExtendedSelection ||
                          mode == QAbstractItemView::ContiguousSelection;
        // Selecting the column means selecting every row, so a view limited to one row refuses
        // unless the list has just one: in single selection, 1 row is accepted and 2 are not.
        if (column != 0 || rowCount() == 0 || (!many && rowCount() > 1) ||
            mode == QAbstractItemView::NoSelection) {
            return false;
        }
        // One range from the first row to the last, so the cost does not grow with a separate
        // range for each row.
        view()->selectionModel()->select(QItemSelection(indexOf(0), indexOf(rowCount() - 1)),
                                         QItemSelectionModel::Select);
        return true;
    }
    bool unselectRow(int row) override {
        const QModelIndex index = indexOf(row);
        if (!index.isValid()) {
            return false;
        }
        // Takes out this row alone and leaves other selected rows as they are.
        view()->selectionModel()->select(index,
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int column) override {
        if (column != 0 || rowCount() == 0) {
            return false;
        }
        view()->selectionModel()->select(QItemSelection(indexOf(0), indexOf(rowCount() - 1)),
                                         QItemSelectionModel::Deselect);
        return true;
    }
    // Told by the view of rows added, removed or all changed; an item whose row is gone goes.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetGone(); }

private:
    // The id is what the item is freed by; the pointer saves looking the item up when its row is
    // asked for.
    struct Made {
        QAccessible::Id id;
        RowItem* item;
    };
    // As many as a screen reader reads around the current row, a screenful or two.
    static constexpr std::size_t keptItems = 32;

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }
    // Also invalid when there is no selection model. selectRow and unselectRow rely on this: once
    // the index is valid, they use selectionModel() without a test of its own.
    QModelIndex indexOf(int row) const {
        return model() != nullptr && view()->selectionModel() != nullptr
                   ? model()->index(row, 0, view()->rootIndex())
                   : QModelIndex();
    }
    QItemSelection selection() const {
        QItemSelection rows;
        if (view()->selectionModel() == nullptr) {
            return rows;
        }
        for (const QItemSelectionRange& range : view()->selectionModel()->selection()) {
            // Ranges under another root, or starting beyond column 0, are not rows of this list
            // and would falsify the counts.
            if (range.parent() == view()->rootIndex() && range.left() == 0) {
                rows << range;
            }
        }
        return rows;
    }
    void forget(std::size_t at) const {
        // Pointers to this item handed out earlier dangle from here on. The entry is erased only
        // afterwards, as its id is needed for the call.
        QAccessible::deleteAccessibleInterface(made_[at].id);
        made_.erase(made_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void forgetGone() const {
        // Runs from the back because forget() moves later entries down by one; going forward would
        // skip the entry after each one erased. With three entries it visits 2, 1 and 0, and the
        // test before the decrement ends it without the unsigned index wrapping into the loop.
        for (std::size_t at = made_.size(); at-- > 0;) {
            if (made_[at].item->row() < 0) {
                forget(at);
            }
        }
    }
    void forgetOldest() const {
        // With no current row this is -1, which no living item reports, so the very oldest goes.
        // With items for rows 5, 6 and 7 in that order and row 5 current, row 6 goes.
        const int current = view()->currentIndex().isValid() ? view()->currentIndex().row() : -1;
        for (std::size_t at = 0; at < made_.size(); ++at) {
            if (made_[at].item->row() != current) {
                forget(at);
                return;
            }
        }
    }

    // Oldest first.
    mutable std::vector<Made> made_;
};

QAccessibleInterface* asList(const QString& className, QObject* object) {
    // Qt asks with the object's class name and then with those of its base classes. Answering to
    // this one name leaves other widgets to their own factories and also covers classes derived
    // from the view.
    if (className != QLatin1String(UniformListView::staticMetaObject.className())) {
        return nullptr;
    }
    auto* view = qobject_cast<UniformListView*>(object);
    return view != nullptr ? new RowList(*view) : nullptr;
}

} // namespace

// Meant for the body of the view's constructor: by then the object's meta-object names
// UniformListView, so asList recognises it.
void hearAsList(UniformListView& view) {
    // Qt keeps one factory of each only once, so every view may ask for it.
    QAccessible::installFactory(&asList);
    // A screen reader listening may have asked for the view while its base classes were being
    // built, and Qt keeps the interface it made then; the next question must find the list.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&view);
    // A face without a table interface is not a RowList. Deleting it by its id removes it from
    // Qt's cache, so the next query runs the factory.
    if (face != nullptr && face->tableInterface() == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    }
}

} // namespace qb::accessible
