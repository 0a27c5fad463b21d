/*
 * Checks that a caption bar draws its title at 15 points where there is room and shrinks it until
 * it fits where there is not. The fixture lays the bar across a window, and the tests vary the
 * window's width, the caption and the order of showing and setting. The size must be worked out
 * again on each of these changes, in both directions.
 */
#include "platform/widgets/CaptionBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

// A window with the bar across its top, as every window of the program has it.
class CaptionBarTest : public ::testing::Test {
protected:
    CaptionBarTest() {
        auto* column = new QVBoxLayout(&window);
        // Without margins the bar gets the window's full width, so resizing the window sets the
        // room for the title directly.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(bar);
        column->addStretch();
    }

    QLabel* title() const { return bar->findChild<QLabel*>("CaptionTitle"); }
    double shownPoints() const { return title()->font().pointSizeF(); }
    // Measures the text in the label's current font, so it holds only if the chosen size really
    // fits the label's width.
    bool titleFits() const {
        return QFontMetrics(title()->font()).horizontalAdvance(title()->text()) <= title()->width();
    }

    QWidget window;
    CaptionBar* bar = new CaptionBar(&window);
};

const QString longTitle = "QUILLBox 2.20 - Notes of May";

TEST_F(CaptionBarTest, TitleIsDrawnAt15WhereItFitsAndSmallerWhereItDoesNot) {
    struct Case {
        int width;
        QString text;
        bool smaller;
    };
    // The long title appears at 900 and at 200, which shows that the width, and not the text
    // alone, decides the size.
    for (const Case& c : {Case{900, "QUILLBox 2.20", false}, Case{900, longTitle, false},
                          Case{200, longTitle, true}}) {
        SCOPED_TRACE(c.width);
        window.resize(c.width, 100);
        window.show();
        bar->setCaption(c.text);
        EXPECT_EQ(shownPoints() < 15, c.smaller);
        EXPECT_TRUE(titleFits());
        window.hide();
    }
}

TEST_F(CaptionBarTest, CaptionSetWhileHiddenFitsTheWidthTheWindowIsShownAt) {
    window.resize(200, 100);
    bar->setCaption(longTitle);
    window.show();
    EXPECT_LT(shownPoints(), 15);
    EXPECT_TRUE(titleFits());

    window.hide();
    // The short caption must undo the earlier shrinking once the window is shown again.
    bar->setCaption("Q");
    window.show();
    EXPECT_EQ(shownPoints(), 15);
}

TEST_F(CaptionBarTest, TitleGrowsBackTo15WhenTheWindowWidens) {
    window.resize(200, 100);
    window.show();
    bar->setCaption(longTitle);
    ASSERT_LT(shownPoints(), 15);
    // Only the width changes here; the caption is not set again, so the resize itself must restore
    // the size.
    window.resize(900, 100);
    EXPECT_EQ(shownPoints(), 15);
    EXPECT_TRUE(titleFits());
}

} // namespace
} // namespace qb::test
