/*
 * Checks the macro editor's window itself: its menus and their help topics, the counters in the
 * menu bar, the layout on resizing, the caption bar and F1. The fixture opens the window before
 * each test, and it comes up maximized, so tests that set a size first bring it back to normal.
 * Expected values sit in tables that are walked by index or in sequence, which makes the order of
 * the rows part of what is tested.
 */
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Twips.h"
#include "tests/macro/MacroFixture.h"
#include "tests/support/FormChecks.h"

#include <QMenu>
#include <QMenuBar>
#include <QSizeGrip>
#include <QTest>

namespace qb::test {
namespace {

class MacroWindow : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        ASSERT_NE(open(), nullptr);
    }
    // Looked up afresh at each call, and null while the window has no viewer, so a test asserts on
    // it before the first use.
    HelpViewer* help() { return macro().findChild<HelpViewer*>(); }
};

TEST_F(MacroWindow, EveryMenuItemHasItsCaptionShortcutStateAndHelpTopic) {
    // One state stands for several properties: all but Off are enabled, and only Ticked and
    // NotTicked are checkable. An item marked On must therefore not be checkable.
    enum State { On, Off, Ticked, NotTicked, Separator };
    struct Item {
        const char* menu;
        const char* name;
        const char* caption;
        const char* shortcut;
        State state;
        int topic;
    };
    // Rows follow the screen, menus from left to right and items from top to bottom, because each
    // is compared with the action at the same index. A new menu item needs its row at the matching
    // place.
    const Item items[] = {
        {"&Files", "mnuImport", "Im&port...", "", On, 140},
        {"&Files", "mnuInsert", "&Insert...", "", On, 160},
        {"&Files", "mnuSave", "&Save...", "", On, 160},
        {"&Files", "mnuPrint", "&Print", "", On, 140},
        {"&Files", "mnu02", "", "", Separator, 0},
        {"&Files", "mnuQuit", "&Exit", "", On, 160},
        {"&Edit", "mnuCancel", "&Cancel", "", On, 140},
        {"&Edit", "mnuRestore", "&Restore", "", On, 140},
        {"&Edit", "mnu04", "", "", Separator, 0},
        {"&Edit", "mnuCut", "C&ut", "Ctrl+X", On, 140},
        {"&Edit", "mnuCopy", "C&opy", "Ctrl+C", On, 140},
        {"&Edit", "mnuPaste", "&Paste", "Ctrl+V", Off, 140},
        {"&Edit", "mnuDelete", "&Delete", "Del", On, 160},
        {"&Edit", "mnuWrap", "&Wrap", "Ctrl+W", On, 160},
        {"&Edit", "mnu07", "", "", Separator, 0},
        {"&Edit", "mnuWrapA", "Wrap &automatically", "", Ticked, 160},
        {"&Configuration", "mnuScroll", "&Horizontal scrollbar", "", NotTicked, 160},
        {"&Configuration", "mnuFont", "&Fonts...", "", On, 140},
        {"&Configuration", "mnuColor", "Back &color...", "", On, 140},
        {"&Configuration", "mnuSelBC", "Selected &back color...", "", On, 160},
        {"&Configuration", "mnuSelTC", "Selected &text color...", "", On, 160},
        {"&Search/Replace", "mnuSearch", "&Search", "", On, 140},
        {"&Search/Replace", "mnuReplace", "&Replace", "", On, 160},
    };
    const QList<QAction*> bar = macro().menuBar->actions();
    // Four menus come first and four plain entries after them; the size is asserted before the bar
    // is indexed.
    ASSERT_EQ(bar.size(), 8);
    const std::pair<const char*, int> menus[] = {
        {"&Files", 140}, {"&Edit", 140}, {"&Configuration", 160}, {"&Search/Replace", 140}};
    QList<QAction*> shown;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(menus[i].first);
        EXPECT_EQ(bar[i]->text(), menus[i].first);
        EXPECT_EQ(bar[i]->property("helpContext").toInt(), menus[i].second);
        ASSERT_NE(bar[i]->menu(), nullptr);
        for (QAction* a : bar[i]->menu()->actions()) {
            shown << a;
            // Each action belongs to the menu that shows it, which is what lets the second loop
            // cast the parent to QMenu and read its title.
            EXPECT_EQ(a->parent(), bar[i]->menu());
        }
    }
    ASSERT_EQ(shown.size(), std::size(items));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Item& item = items[i];
        const QAction* a = shown[i];
        SCOPED_TRACE(item.name);
        EXPECT_EQ(a->objectName(), item.name);
        EXPECT_EQ(static_cast<QMenu*>(a->parent())->title(), item.menu);
        EXPECT_EQ(a->isSeparator(), item.state == Separator);
        // A separator is checked for its menu, name and kind only; the other columns of its row
        // are fillers.
        if (item.state == Separator) {
            continue;
        }
        EXPECT_EQ(a->text(), item.caption);
        // An empty string makes an empty key sequence, so these rows demand that the item has no
        // shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(item.shortcut));
        EXPECT_EQ(a->isEnabled(), item.state != Off);
        EXPECT_EQ(a->isCheckable(), item.state == Ticked || item.state == NotTicked);
        EXPECT_EQ(a->isChecked(), item.state == Ticked);
        EXPECT_EQ(a->property("helpContext").toInt(), item.topic);
    }
}

TEST_F(MacroWindow, TheMenuBarEndsWithTwoCountersBetweenSpacersThatDoNothing) {
    const QList<QAction*> bar = macro().menuBar->actions();
    ASSERT_EQ(bar.size(), 8);
    const QString before = meditor().toPlainText();
    const char* names[] = {"mnu08", "mnuLines", "mnu10", "mnuWindow"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        QAction* a = bar[4 + i];
        EXPECT_EQ(a->objectName(), names[i]);
        EXPECT_EQ(a->menu(), nullptr);
        // Triggering must leave the text as it was and the window open, for the counters as well
        // as the spacers.
        a->trigger();
        EXPECT_EQ(meditor().toPlainText(), before);
        EXPECT_TRUE(macro().isVisible());
    }
    EXPECT_EQ(bar[4]->text(), QString(14, u' '));
    EXPECT_EQ(bar[6]->text(), QString(15, u' '));
}

TEST_F(MacroWindow, EveryControlAUserReachesHasAName) {
    EXPECT_EQ(unnamedControls(macro()), QStringList());
}

TEST_F(MacroWindow, TheLineCounterFollowsTheText) {
    meditor().setFocus();
    // The caret goes to the end of the two-line note, so two returns give 4 lines and one
    // backspace takes it back to 3.
    QTest::keyClick(&meditor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&meditor(), Qt::Key_Return);
    QTest::keyClick(&meditor(), Qt::Key_Return);
    EXPECT_EQ(macro().mnuLines->text(), "Lines of text : 4");
    QTest::keyClick(&meditor(), Qt::Key_Backspace);
    EXPECT_EQ(macro().mnuLines->text(), "Lines of text : 3");
    // The note is emptied directly and not by keys, so the counter has to follow the document. An
    // empty document still counts as one line.
    meditor().note().clear();
    EXPECT_EQ(macro().mnuLines->text(), "Lines of text : 1");
}

TEST_F(MacroWindow, TheEditorFollowsTheWindowOnlyBeyondTheMargins) {
    macro().showNormal();
    // Sizes in pixels of 15 twips: 46 pixels are 690 twips, 47 are 705; 6 are 90, 7 are 105.
    struct Case {
        QSize window;
        QSize editor;
    };
    // The editor gets the window's size less 100 twips in width and 700 in height, rounded down to
    // whole pixels: 100 pixels high is 1500 twips, less 700 is 800, or 53 pixels. The order
    // matters, since a row where a side stays expects the value left by the row before.
    const Case cases[] = {
        {{400, 200}, {393, 153}}, // 6000 x 3000 twips: 5900 x 2300 for the editor
        {{400, 46}, {393, 153}},  // 700 twips high or lower: the height stays
        {{400, 47}, {393, 0}},    {{400, 100}, {393, 53}},
        {{6, 100}, {393, 53}}, // 100 twips wide or narrower: the width stays
        {{7, 100}, {0, 53}},      {{8, 100}, {1, 53}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.window.width()).arg(c.window.height()).toStdString());
        macro().resize(c.window);
        // Makes sure the window really took the size; if a minimum size held it back, the editor's
        // size would say nothing about the margins.
        ASSERT_EQ(macro().size(), c.window);
        EXPECT_EQ(meditor().size(), c.editor);
    }
}

// Without a frame of the window manager's, the caption bar and the corner do what its frame did.
TEST_F(MacroWindow, TheCaptionBarMaximizesAndTheCornerResizesAWindowWithoutAFrame) {
    ASSERT_TRUE(macro().isMaximized());
    auto* grip = macro().findChild<QSizeGrip*>("Grip");
    ASSERT_NE(grip, nullptr);
    QTest::mouseDClick(macro().vsInForm1, Qt::LeftButton);
    EXPECT_FALSE(macro().isMaximized());
    macro().resize(400, 300);
    EXPECT_TRUE(grip->isVisible());
    // Both corners are inclusive, so in a window of 400 x 300 the grip must end at pixel (399,
    // 299).
    EXPECT_EQ(grip->geometry().bottomRight(), macro().rect().bottomRight());
    QTest::mouseDClick(macro().vsInForm1, Qt::LeftButton);
    EXPECT_TRUE(macro().isMaximized());
}

TEST_F(MacroWindow, TheWindowCounterFollowsResizes) {
    macro().showNormal();
    macro().resize(400, 400);
    // The expected number is taken from the editor, as it depends on the font in use.
    const int lines = meditor().linesPerWindow();
    EXPECT_EQ(macro().mnuWindow->text(), "Lines per window : " + QString::number(lines));
    macro().resize(400, 200);
    // Proves that the shorter window changed the number; otherwise a counter that never moved
    // would pass the next check.
    EXPECT_LT(meditor().linesPerWindow(), lines);
    EXPECT_EQ(macro().mnuWindow->text(),
              "Lines per window : " + QString::number(meditor().linesPerWindow()));
}

TEST_F(MacroWindow, F1ShowsTheTopicOfTheHighlightedItemOrOfTheText) {
    struct Case {
        QMenu* menu;
        QAction* item;
        int topic;
    };
    MacroText& m = macro();
    // A row without an item has nothing highlighted, and F1 must then fall back on the topic of
    // the menu itself: 160 for mnu05 and 140 for mnu06.
    const Case cases[] = {
        {m.mnu01, m.mnuImport, 140},  {m.mnu01, m.mnuQuit, 160}, {m.mnu03, m.mnuCopy, 140},
        {m.mnu03, m.mnuWrapA, 160},   {m.mnu05, m.mnuFont, 140}, {m.mnu05, m.mnuSelTC, 160},
        {m.mnu06, m.mnuReplace, 160}, {m.mnu05, nullptr, 160},   {m.mnu06, nullptr, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item != nullptr ? c.item->objectName().toStdString()
                                       : c.menu->objectName().toStdString());
        // popup returns at once, unlike exec, so the test can go on to highlight an item and send
        // the key to the open menu.
        c.menu->popup(QPoint(10, 10));
        c.menu->setActiveAction(c.item);
        QTest::keyClick(c.menu, Qt::Key_F1);
        ASSERT_NE(help(), nullptr);
        EXPECT_EQ(help()->shownTopic(), c.topic);
        EXPECT_FALSE(c.menu->isVisible());
        EXPECT_TRUE(m.isVisible()); // nothing was chosen
    }
    meditor().setFocus();
    QTest::keyClick(&meditor(), Qt::Key_F1);
    // The last row left topic 140 in the viewer, so 160 can only come from this key press.
    EXPECT_EQ(help()->shownTopic(), 160);
    EXPECT_TRUE(help()->isVisible());
}

} // namespace
} // namespace qb::test
