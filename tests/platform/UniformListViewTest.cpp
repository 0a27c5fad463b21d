/*
 * Shows a list view of 32767 rows in a window of a few rows and checks it from three sides: where
 * rows are drawn and found after scrolling, what a mouse click does, and what the accessibility
 * interfaces report. Each test gets a fresh model and view from the fixture. Many checks go both
 * ways, from a row to its rectangle and from a point back to the row, so an error in either
 * direction shows.
 */
#include "platform/widgets/UniformListView.h"

#include <QAccessible>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace qb {
namespace {

// A list as long as a full folder, shown in a window of a few rows.
class UniformListViewTest : public testing::Test {
protected:
    // Numbers are padded to five digits, so row 42 reads "entry 00042" and the wording tells which
    // row it first was, even after rows move. The window has to be exposed before a test starts,
    // as grabs and clicks need a view that is on screen.
    void SetUp() override {
        QStringList texts;
        for (int i = 0; i < 32767; ++i) {
            texts << QString("entry %1").arg(i, 5, 10, QChar('0'));
        }
        model.setStringList(texts);
        view.setModel(&model);
        view.resize(200, 160);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Looked up anew on each call, since a plain QModelIndex must not be kept across inserted or
    // removed rows.
    QModelIndex row(int at) { return model.index(at, 0); }
    // The row is wholly on screen.
    bool inView(int at) {
        const QRect r = view.visualRect(row(at));
        return r.isValid() && view.viewport()->rect().contains(r);
    }
    // The text of the row a user sees at a point of the list.
    QString shownAt(const QPoint& p) { return view.indexAt(p).data().toString(); }
    // Row 0 stands for any row: the scroll range is later expected to shrink by this height when
    // row 32000 goes.
    int rowHeight() { return view.visualRect(row(0)).height(); }
    QAccessibleInterface* list() { return QAccessible::queryAccessibleInterface(&view); }
    // The row as a screen reader hears it.
    QAccessibleInterface* item(int at) { return list()->child(at); }

    QStringListModel model;
    // Declared after the model, so it is destroyed first and never outlives the model it shows.
    UniformListView view;
};

TEST_F(UniformListViewTest, AnyRowIsScrolledToAndFoundWhereItIsShown) {
    ASSERT_GT(rowHeight(), 0);
    const std::array<std::pair<int, QAbstractItemView::ScrollHint>, 5> cases = {{
        {32766, QAbstractItemView::PositionAtTop},
        {0, QAbstractItemView::PositionAtTop},
        {16000, QAbstractItemView::EnsureVisible},
        {20000, QAbstractItemView::PositionAtCenter},
        {30000, QAbstractItemView::PositionAtBottom},
    }};
    for (const auto& [at, hint] : cases) {
        SCOPED_TRACE(at);
        view.scrollTo(row(at), hint);
        EXPECT_TRUE(inView(at));
        EXPECT_EQ(shownAt(view.visualRect(row(at)).center()), model.index(at).data().toString());
    }
    view.scrollTo(row(100), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(view.visualRect(row(100)).top(), 0);
    EXPECT_EQ(shownAt(QPoint(4, 1)), "entry 00100");
    // The last rows cannot be scrolled above the bottom of the list.
    view.scrollTo(row(32766), QAbstractItemView::PositionAtTop);
    // QRect::bottom() is the last pixel line inside the rectangle, hence height - 1.
    EXPECT_EQ(view.visualRect(row(32766)).bottom(), view.viewport()->height() - 1);
    EXPECT_FALSE(view.indexAt(QPoint(4, view.viewport()->height() + 5)).isValid());
}

TEST_F(UniformListViewTest, RowsAddedAndRemovedFarDownAreShownAtTheirPlace) {
    QScrollBar* bar = view.verticalScrollBar();
    const int maximum = bar->maximum();
    ASSERT_TRUE(model.removeRows(32000, 1));
    // The bar counts pixels, so one row less shortens its range by one row height.
    EXPECT_EQ(bar->maximum(), maximum - rowHeight());
    view.scrollTo(row(32000), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(shownAt(view.visualRect(row(32000)).center()), "entry 32001");
    ASSERT_TRUE(model.insertRows(31000, 1));
    model.setData(row(31000), "inserted");
    // One row out and one in makes 32767 again, so the range is back where it began. The old row
    // 31000 now stands at 31001.
    EXPECT_EQ(bar->maximum(), maximum);
    view.scrollTo(row(31000), QAbstractItemView::EnsureVisible);
    EXPECT_TRUE(inView(31000));
    EXPECT_EQ(shownAt(view.visualRect(row(31000)).center()), "inserted");
    EXPECT_EQ(shownAt(view.visualRect(row(31001)).center()), "entry 31000");
    // Emptied, the list has nothing to scroll or to find.
    model.setStringList({});
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(view.indexAt(QPoint(4, 4)).isValid());
}

TEST_F(UniformListViewTest, AClickedRowIsCurrentSelectedAndPaintedSo) {
    view.scrollTo(row(25000), QAbstractItemView::PositionAtTop);
    QSignalSpy clicked(&view, &QAbstractItemView::clicked);
    const QRect second = view.visualRect(row(25001));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toModelIndex().row(), 25001);
    EXPECT_EQ(view.currentIndex().row(), 25001);
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{row(25001)});
    // The chosen row is drawn in the highlight (the style shades it a little), the others are not.
    const QImage shot = view.viewport()->grab().toImage();
    const QColor highlight = view.palette().color(QPalette::Active, QPalette::Highlight);
    // Takes one pixel near the right edge, beyond the short text, and adds up how far red, green
    // and blue lie from the highlight. The sum must stay below 24: 7 off in each makes 21 and
    // passes, 8 in each makes 24 and does not.
    const auto nearHighlight = [&](const QRect& r) {
        const QColor c = shot.pixelColor(r.right() - 2, r.center().y());
        return std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                   std::abs(c.blue() - highlight.blue()) <
               24;
    };
    EXPECT_TRUE(nearHighlight(second));
    EXPECT_FALSE(nearHighlight(view.visualRect(row(25000))));
}

TEST_F(UniformListViewTest, TheListIsHeardAsAListOfItsRowsByTheirWording) {
    view.setAccessibleName("Entries");
    view.scrollTo(row(16000), QAbstractItemView::PositionAtTop);
    QAccessibleInterface* face = list();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::List);
    EXPECT_EQ(face->text(QAccessible::Name), "Entries");
    EXPECT_EQ(face->childCount(), 32767);
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 32767);
    EXPECT_EQ(table->columnCount(), 1);
    // visualRect() counts from the viewport's corner and accessible rectangles from the screen's,
    // so this offset joins them.
    const QPoint origin = view.viewport()->mapToGlobal(QPoint(0, 0));
    const struct {
        int row;
        bool shown;
    } rows[] = {{0, false}, {16000, true}, {16001, true}, {32766, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        QAccessibleInterface* child = item(r.row);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->role(), QAccessible::ListItem);
        EXPECT_EQ(child->text(QAccessible::Name), model.index(r.row).data().toString());
        EXPECT_EQ(child, item(r.row)) << "asked again, the same item";
        EXPECT_EQ(child, table->cellAt(r.row, 0));
        EXPECT_EQ(face->indexOfChild(child), r.row);
        EXPECT_EQ(child->parent(), face);
        ASSERT_NE(child->tableCellInterface(), nullptr);
        EXPECT_EQ(child->tableCellInterface()->rowIndex(), r.row);
        EXPECT_EQ(child->tableCellInterface()->table(), face);
        EXPECT_EQ(child->rect(), view.visualRect(row(r.row)).translated(origin));
        EXPECT_TRUE(child->state().selectable);
        EXPECT_FALSE(child->state().selected);
        EXPECT_EQ(child->state().invisible, !r.shown);
        // A row out of view has its rectangle outside the viewport, so looking it up by point
        // means something for shown rows only.
        if (r.shown) {
            EXPECT_EQ(face->childAt(child->rect().center().x(), child->rect().center().y()), child);
        }
    }
    // Valid rows are 0 to 32766; one step outside at either end gives null. The list itself is not
    // one of its own items, so it has no index.
    EXPECT_EQ(item(-1), nullptr);
    EXPECT_EQ(item(32767), nullptr);
    EXPECT_EQ(face->indexOfChild(face), -1);
}

TEST_F(UniformListViewTest, TheCurrentRowIsHeardSelectedAndFocused) {
    QAccessibleInterface* face = list();
    // clear() drops the current row as well as the selection, so the test starts with neither,
    // whatever the view did when it was shown.
    view.selectionModel()->clear();
    EXPECT_EQ(face->focusChild(), nullptr);
    EXPECT_EQ(face->tableInterface()->selectedRowCount(), 0);
    // As the theme list marks the entry that begins with the typed text.
    view.setCurrentIndex(row(20000));
    // At the top, so that row 20002, clicked further down, is on screen too.
    view.scrollTo(row(20000), QAbstractItemView::PositionAtTop);
    const struct {
        int row;
        bool current;
    } rows[] = {{19999, false}, {20000, true}, {20001, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const QAccessible::State state = item(r.row)->state();
        EXPECT_EQ(state.selected, r.current);
        EXPECT_EQ(state.focused, r.current);
        EXPECT_EQ(item(r.row)->tableCellInterface()->isSelected(), r.current);
        EXPECT_EQ(face->tableInterface()->isRowSelected(r.row), r.current);
    }
    EXPECT_EQ(face->focusChild(), item(20000));
    EXPECT_EQ(face->tableInterface()->selectedRows(), QList<int>{20000});
    EXPECT_EQ(face->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{item(20000)});
    // A click moves both to the clicked row.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(row(20002)).center());
    EXPECT_EQ(face->focusChild(), item(20002));
    EXPECT_EQ(face->tableInterface()->selectedRows(), QList<int>{20002});
    EXPECT_FALSE(item(20000)->state().selected);
    // The screen reader's own selecting selects one row only, as the list does.
    ASSERT_TRUE(face->tableInterface()->selectRow(5));
    EXPECT_EQ(face->tableInterface()->selectedRows(), QList<int>{5});
    // Selecting the only column would select every row, which a list that selects one row at a
    // time refuses.
    EXPECT_FALSE(face->tableInterface()->selectColumn(0));
}

TEST_F(UniformListViewTest, ItemsFollowTheirRowsAsRowsAreAddedAndRemoved) {
    QAccessibleInterface* face = list();
    QAccessibleInterface* far = item(30000);
    // Both rows go in above row 30000: its item moves to 30002 with its text, and row 30000 now
    // holds what was at 29998. QStringListModel fills new rows with empty strings.
    ASSERT_TRUE(model.insertRows(100, 2));
    EXPECT_EQ(face->childCount(), 32769);
    EXPECT_EQ(face->indexOfChild(far), 30002);
    EXPECT_EQ(far->text(QAccessible::Name), "entry 30000");
    EXPECT_EQ(item(30002), far);
    EXPECT_EQ(item(30000)->text(QAccessible::Name), "entry 29998");
    EXPECT_EQ(item(100)->text(QAccessible::Name), "");

    // The id is taken while the item lives. Once the row is removed, far must not be used any
    // more, and only the id can still be asked about.
    const QAccessible::Id farId = QAccessible::uniqueId(far);
    ASSERT_TRUE(model.removeRows(30002, 1));
    EXPECT_EQ(face->childCount(), 32768);
    EXPECT_EQ(item(30002)->text(QAccessible::Name), "entry 30001");
    EXPECT_EQ(QAccessible::accessibleInterface(farId), nullptr) << "gone with its row";

    model.setStringList({"only"});
    EXPECT_EQ(face->childCount(), 1);
    EXPECT_EQ(item(0)->text(QAccessible::Name), "only");
    EXPECT_EQ(item(1), nullptr);
    model.setStringList({});
    EXPECT_EQ(face->childCount(), 0);
    EXPECT_EQ(face->tableInterface()->columnCount(), 0);
    EXPECT_EQ(item(0), nullptr);
}

// A screen reader reading the whole list finds every row, yet only a few items are kept.
TEST_F(UniformListViewTest, ReadingEveryRowKeepsFewItems) {
    // Made current before the walk, so that its item is the one with a reason to outlive the
    // others.
    view.setCurrentIndex(row(7));
    QAccessibleInterface* face = list();
    QAccessibleInterface* current = item(7);
    const QAccessible::Id currentId = QAccessible::uniqueId(current);
    std::vector<QAccessible::Id> ids;
    ids.reserve(32767);
    int misheard = 0;
    for (int at = 0; at < face->childCount(); ++at) {
        QAccessibleInterface* child = item(at);
        // Each comparison adds 0 or 1, so a mistake gives one number at the end and not thousands
        // of messages.
        misheard += child->text(QAccessible::Name) != model.index(at).data().toString();
        // Ids are kept and not pointers, as the item may be deleted while the walk goes on.
        ids.push_back(QAccessible::uniqueId(child));
    }
    EXPECT_EQ(misheard, 0);
    const auto kept = std::count_if(ids.begin(), ids.end(), [](QAccessible::Id id) {
        return QAccessible::accessibleInterface(id) != nullptr;
    });
    EXPECT_LE(kept, 64);
    // The current row's item lasts: a screen reader keeps hold of it.
    EXPECT_EQ(QAccessible::accessibleInterface(currentId), current);
    EXPECT_EQ(item(7), current);
}

} // namespace
} // namespace qb
