/*
 * Drives a search panel and its result over bare widgets, with no database behind them. A result
 * is assigned its rows and shown as a total; after each move the panel must be handed the result
 * again to show the position. The result keeps the current row itself and signals before leaving
 * it, and the panel only displays.
 */
#include "themes/SearchPanel.h"
#include "platform/widgets/Panel3D.h"
#include "themes/SearchResult.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

class SearchPanelTest : public ::testing::Test {
protected:
    // The body runs once the members below exist, so showing the window shows its children too;
    // isVisible() is false while a parent is hidden.
    SearchPanelTest() { window.show(); }
    QWidget window;
    // The window owns these widgets through their parents. The panel is declared after them, so it
    // goes before they do.
    Frame3D* cadre = new Frame3D("No search", &window);
    QLineEdit* sql = new QLineEdit(cadre);
    QLabel* nbreRep = new QLabel(cadre);
    QPushButton* arriere = new QPushButton(cadre);
    QPushButton* avant = new QPushButton(cadre);
    SearchPanel panel{*cadre, *sql, *nbreRep, *arriere, *avant};
    SearchResult result;
};

TEST_F(SearchPanelTest, AResultShowsItsTotalInLightBlueAndTheArrowsWalkIt) {
    const std::pair<std::vector<qint64>, const char*> results[] = {{{7}, "1 response."},
                                                                   {{4, 9, 2}, "3 responses."}};
    for (const auto& [rows, caption] : results) {
        SCOPED_TRACE(caption);
        result.assign(rows);
        panel.showResult(result);
        EXPECT_EQ(nbreRep->text(), caption);
        EXPECT_EQ(cadre->caption(), "Searching ...");
        EXPECT_EQ(cadre->palette().color(QPalette::Window), QColor(128, 128, 255));
        EXPECT_TRUE(nbreRep->isVisible() && avant->isVisible() && arriere->isVisible());
        EXPECT_EQ(result.position(), 1);
        // Rows keep the order given: 4 comes first in {4, 9, 2}, not the smallest.
        EXPECT_EQ(result.current(), rows.front());
    }
    ASSERT_TRUE(result.moveNext());
    panel.showPosition(result);
    EXPECT_EQ(nbreRep->text(), " 2 / 3");
    ASSERT_TRUE(result.movePrevious());
    panel.showPosition(result);
    EXPECT_EQ(nbreRep->text(), " 1 / 3");
}

// The arrows stop at both ends without leaving the current row; every row left is told first, so
// what was typed for it can be written while it is still current.
TEST_F(SearchPanelTest, TheResultStopsAtBothEndsAndTellsEveryRowItLeaves) {
    QSignalSpy left(&result, &SearchResult::leaving);
    EXPECT_FALSE(result.hasCurrent());
    EXPECT_EQ(result.current(), 0);
    EXPECT_FALSE(result.moveNext() || result.movePrevious());
    result.assign({4, 9});
    EXPECT_EQ(left.count(), 0);
    EXPECT_FALSE(result.movePrevious());
    ASSERT_TRUE(result.moveNext());
    EXPECT_FALSE(result.moveNext());
    EXPECT_EQ(result.current(), 9);
    // Removing 9 and stepping back from its gap are not signalled. The two signals counted below
    // are both for 4: one from moveNext(), one from clear().
    result.removeCurrent();
    EXPECT_FALSE(result.hasCurrent());
    ASSERT_TRUE(result.movePrevious());
    EXPECT_EQ(result.current(), 4);
    result.clear();
    EXPECT_EQ(result.total(), 0);
    ASSERT_EQ(left.count(), 2);
    EXPECT_EQ(left.at(0).at(0).toLongLong(), 4);
    EXPECT_EQ(left.at(1).at(0).toLongLong(), 4);
}

// The false spares the arrows alone; caption, colour, query and count go back all the same.
// Without an argument the arrows are hidden as well.
TEST_F(SearchPanelTest, ResetGoesBackToNoSearchAndEmptiesTheQuery) {
    sql->setText("car/red");
    result.assign({1, 2});
    panel.showResult(result);
    panel.reset(false);
    EXPECT_EQ(cadre->caption(), "No search");
    EXPECT_EQ(cadre->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_TRUE(sql->text().isEmpty());
    EXPECT_FALSE(nbreRep->isVisible());
    EXPECT_TRUE(avant->isVisible()); // the arrows were asked to stay
    panel.reset();
    EXPECT_FALSE(avant->isVisible() || arriere->isVisible());
}

} // namespace
} // namespace qb::test
