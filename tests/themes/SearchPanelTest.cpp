/*
 * Checks what the search panel shows when a result arrives, when the arrows walk it and when it is
 * reset. The fixture builds the widgets and hands them to the panel, and the tests call the panel
 * directly, without running a query.
 */
#include "themes/SearchPanel.h"
#include "platform/widgets/Panel3D.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

class SearchPanelTest : public ::testing::Test {
protected:
    // A child's isVisible() is true only while its window is shown. The members are built before
    // this body runs, so show() reaches the children too.
    SearchPanelTest() { window.show(); }
    // Declared first, so it is destroyed last and deletes its child widgets after the panel that
    // uses them has gone.
    QWidget window;
    Frame3D* cadre = new Frame3D("No search", &window);
    QLineEdit* sql = new QLineEdit(cadre);
    QLabel* nbreRep = new QLabel(cadre);
    QPushButton* arriere = new QPushButton(cadre);
    QPushButton* avant = new QPushButton(cadre);
    SearchPanel panel{*cadre, *sql, *nbreRep, *arriere, *avant};
};

TEST_F(SearchPanelTest, AResultShowsItsTotalInLightBlueAndTheArrowsWalkIt) {
    // The total of 3 comes last, so the walk below starts at 1 of 3.
    const std::pair<int, const char*> totals[] = {{1, "1 response."}, {3, "3 responses."}};
    for (const auto& [total, caption] : totals) {
        SCOPED_TRACE(total);
        panel.showResult(total);
        EXPECT_EQ(nbreRep->text(), caption);
        EXPECT_EQ(cadre->caption(), "Searching ...");
        EXPECT_EQ(cadre->palette().color(QPalette::Window), QColor(128, 128, 255));
        EXPECT_TRUE(nbreRep->isVisible() && avant->isVisible() && arriere->isVisible());
        EXPECT_EQ(panel.position(), 1);
    }
    panel.next();
    EXPECT_EQ(nbreRep->text(), " 2 / 3");
    panel.previous();
    EXPECT_EQ(nbreRep->text(), " 1 / 3");
}

TEST_F(SearchPanelTest, ResetGoesBackToNoSearchAndEmptiesTheQuery) {
    sql->setText("car/red");
    // A result is shown first, so that there is a counter and a colour for the reset to undo.
    panel.showResult(2);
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
