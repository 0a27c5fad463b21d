#include "platform/widgets/UniformListView.h"

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace qb {
namespace {

// A list as long as a full folder, shown in a window of a few rows.
class UniformListViewTest : public testing::Test {
protected:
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
    QModelIndex row(int at) { return model.index(at, 0); }
    // The row is wholly on screen.
    bool inView(int at) {
        const QRect r = view.visualRect(row(at));
        return r.isValid() && view.viewport()->rect().contains(r);
    }
    // The text of the row a user sees at a point of the list.
    QString shownAt(const QPoint& p) { return view.indexAt(p).data().toString(); }
    int rowHeight() { return view.visualRect(row(0)).height(); }

    QStringListModel model;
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
    EXPECT_EQ(view.visualRect(row(32766)).bottom(), view.viewport()->height() - 1);
    EXPECT_FALSE(view.indexAt(QPoint(4, view.viewport()->height() + 5)).isValid());
}

TEST_F(UniformListViewTest, RowsAddedAndRemovedFarDownAreShownAtTheirPlace) {
    QScrollBar* bar = view.verticalScrollBar();
    const int maximum = bar->maximum();
    ASSERT_TRUE(model.removeRows(32000, 1));
    EXPECT_EQ(bar->maximum(), maximum - rowHeight());
    view.scrollTo(row(32000), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(shownAt(view.visualRect(row(32000)).center()), "entry 32001");
    ASSERT_TRUE(model.insertRows(31000, 1));
    model.setData(row(31000), "inserted");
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
    const auto nearHighlight = [&](const QRect& r) {
        const QColor c = shot.pixelColor(r.right() - 2, r.center().y());
        return std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                   std::abs(c.blue() - highlight.blue()) <
               24;
    };
    EXPECT_TRUE(nearHighlight(second));
    EXPECT_FALSE(nearHighlight(view.visualRect(row(25000))));
}

} // namespace
} // namespace qb
