#pragma once

#include <QAbstractItemView>

#include <utility>

namespace qb {

// A one-column list whose rows all have the height of its first row, as a list of one-line texts
// has. A row's place follows from its number, so a row added, removed or changed anywhere costs
// the rows on screen only: the list never places its other rows again, however long it is.
// Scrolling is by pixels; a row is as wide as the view. A screen reader hears it as a list of
// items, one a row.
class UniformListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit UniformListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tell a screen reader of the row made current or selected, as Qt's own list view does.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    int rows() const;
    int rowHeight() const;
    QModelIndex row(int at) const;
    // The rows the viewport shows, first and last; last < first when it shows none.
    std::pair<int, int> shownRows() const;
    void rowsChanged();

    // Measured on the first row, once there is one, and again when the font or style changes.
    mutable int rowHeight_ = 0;
};

} // namespace qb
