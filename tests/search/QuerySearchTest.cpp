/*
 * Types queries into the search box and checks the query that is built, the theme that is shown
 * and which controls are on afterwards. The fixture's search() clears the box, types the text and
 * presses Enter; the resulting query is read back through recordSource(). A search that succeeds
 * loads the first matching theme and shows the arrows that walk the others, while a fruitless one
 * leaves no current theme and disables the editing controls. Some tests fill the box or call run()
 * directly, to try input that typing would not let through.
 */
#include "search/QuerySearch.h"
#include "search/NoteSearch.h"
#include "tests/search/SearchFixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qb::test {
namespace {

using QueryTest = SearchFixture;

// The queries checked here hold six conditions however few terms are typed, and these four stand
// for the unused ones after two terms. The pattern '**' matches any text, even an empty one, so it
// excludes only abstracts without a value.
const QString fourEmpty = " And (Commentaires Like '**') And (Commentaires Like '**') And "
                          "(Commentaires Like '**') And (Commentaires Like '**')";

TEST_F(QueryTest, TwoTermsShowTheFirstOfTheThemesHoldingBoth) {
    // The slash separates terms that must all be present, in any order: Engine and Fig have red
    // before car in one phrase, Grape has them apart.
    search("car/red");
    ThemeRig& w = rig;
    const QString condition =
        "(Commentaires Like '*car*') And (Commentaires Like '*red*')" + fourEmpty;
    EXPECT_EQ(recordSource(), "Select * from THEMES where " + condition);
    EXPECT_EQ(w.Liste->text(), "Engine");
    EXPECT_EQ(w.Editor->toPlainText(), "engine note");
    EXPECT_TRUE(w.Editor->isVisible() && w.Editor->isEnabled());
    EXPECT_EQ(w.Détails->toPlainText(), "red car, fast");
    EXPECT_TRUE(w.Détails->isEnabled());
    EXPECT_EQ(barre(), "The request is contented.");
    EXPECT_EQ(w.NbreRep->text(), "3 responses.");
    EXPECT_TRUE(w.NbreRep->isVisible() && w.Avant->isVisible() && w.Arrière->isVisible());
    EXPECT_EQ(w.Cadre->caption(), "Searching ...");
    EXPECT_EQ(w.Cadre->palette().color(QPalette::Window), QColor(128, 128, 255));
    EXPECT_EQ(sql().text(), "car/red"); // kept, to be edited for the next search
    // The index counts from zero over the whole folder, not over the results: Engine is the fifth
    // theme.
    EXPECT_EQ(rig.current.index(), 4);
    EXPECT_EQ(rig.current.wording(), "Engine");
    EXPECT_EQ(rig.noteSearch.state(), NoteSearch::State::Idle);
    EXPECT_TRUE(rig.saving().minutsave().isEnabled());
    for (QWidget* c : w.themeCommands()) {
        if (c != w.Coller) {
            EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        }
    }

    // The arrows walk the three, letter case and accents of the abstracts notwithstanding.
    w.Avant->click();
    EXPECT_EQ(w.Liste->text(), "Fig");
    w.Avant->click();
    EXPECT_EQ(w.Liste->text(), "Grape");
    // Once an arrow is used, the count gives way to the position among the results.
    EXPECT_EQ(w.NbreRep->text(), " 3 / 3");
    // At the last result the arrow stays put instead of wrapping round.
    w.Avant->click();
    EXPECT_EQ(w.Liste->text(), "Grape");
    // Two steps lead from the third result to the first; the third click must change nothing.
    w.Arrière->click();
    w.Arrière->click();
    w.Arrière->click();
    EXPECT_EQ(w.Liste->text(), "Engine");
    EXPECT_EQ(w.NbreRep->text(), " 1 / 3");
}

TEST_F(QueryTest, TheCountIsWrittenForOneAndForMany) {
    // The typed text is UTF-8. The literal for the accented capital is split after \x89 because
    // the C that follows would otherwise be read as one more hexadecimal digit.
    const struct {
        const char* typed;
        const char* caption;
        const char* first;
    } cases[] = {
        {"stone", "1 response.", "Cherry"},
        {"red", "5 responses.", "Apple"},
        {"\xc3\x89"
         "CLAT",
         "1 response.", "Grape"},                         // accented capitals fold too
        {"red/e/d/r/e/e/zebra", "5 responses.", "Apple"}, // zebra is past the sixth term
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        search(QString::fromUtf8(c.typed));
        EXPECT_EQ(rig.NbreRep->text(), c.caption);
        EXPECT_EQ(rig.Liste->text(), c.first);
    }
}

TEST_F(QueryTest, AnEmptyBoxFindsEveryAbstractThatHasAValue) {
    search("");
    EXPECT_EQ(recordSource(), "Select * from THEMES where (Commentaires Like '**') And "
                              "(Commentaires Like '**')" +
                                  fourEmpty);
    EXPECT_EQ(rig.NbreRep->text(), "6 responses."); // Banana's abstract holds no value
    EXPECT_EQ(rig.Liste->text(), "Apple");
    // Going from Apple straight to Cherry shows that Banana is passed over, while Date, whose
    // abstract is empty but present, is among the six.
    rig.Avant->click();
    EXPECT_EQ(rig.Liste->text(), "Cherry");
}

TEST_F(QueryTest, AFruitlessSearchTurnsTheThemeOff) {
    // This first search succeeds, so that there is a loaded theme and a lit frame for the second
    // one to turn off.
    search("car");
    search("zebra");
    ThemeRig& w = rig;
    EXPECT_EQ(barre(), "Fruitless search.");
    // The earlier note stays readable; only editing it is barred.
    EXPECT_EQ(w.Editor->toPlainText(), "engine note");
    EXPECT_TRUE(w.Editor->isVisible());
    EXPECT_FALSE(w.Editor->isEnabled());
    EXPECT_FALSE(w.Détails->isEnabled());
    EXPECT_FALSE(rig.saving().minutsave().isEnabled());
    for (QWidget* c : w.themeCommands()) {
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    }
    EXPECT_EQ(w.Liste->text(), "");
    EXPECT_EQ(sql().text(), "");
    EXPECT_EQ(w.Cadre->caption(), "No search");
    EXPECT_EQ(w.Cadre->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_FALSE(w.NbreRep->isVisible() || w.Avant->isVisible() || w.Arrière->isVisible());
    // An index of -1 means that no theme is current.
    EXPECT_EQ(rig.current.index(), -1);
    // A search that finds again turns everything back on.
    search("stone");
    EXPECT_TRUE(w.Editor->isEnabled() && w.Détails->isEnabled());
    EXPECT_EQ(w.Editor->toPlainText(), "cherry note");
}

TEST_F(QueryTest, QuotesAndPatternCharactersNeverReachTheQuery) {
    // Typed without search(), so that the box can be checked before Enter is pressed.
    QTest::keyClicks(&sql(), "car's");
    EXPECT_EQ(sql().text(), "cars");
    QTest::keyClick(&sql(), Qt::Key_Return);
    EXPECT_TRUE(recordSource().startsWith(
        "Select * from THEMES where (Commentaires Like '*cars*') And (Commentaires Like '**')"));
    EXPECT_EQ(barre(), "Fruitless search.");

    // Pasted text passes the same filter, whichever way it comes in; Ctrl+V is refused as the
    // control character it types.
    QGuiApplication::clipboard()->setText("r*e?d#[c]a'r\"");
    sql().clear();
    sql().paste();
    EXPECT_EQ(sql().text(), "redcar");
    sql().clear();
    QTest::keyClick(&sql(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(sql().text(), "redcar");
    QTest::keyClick(&sql(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sql().text(), "redcar");
    // Backspace is not a printable key either, yet the filter has to let it edit the text.
    QTest::keyClick(&sql(), Qt::Key_Backspace);
    EXPECT_EQ(sql().text(), "redca");
}

TEST_F(QueryTest, AQuoteThatReachesTheBoxAnywayIsSearchedAsText) {
    // Put there by the program itself, past the filter: the doubled quote keeps the query whole.
    sql().setText("car'");
    rig.querySearch.run();
    EXPECT_EQ(barre(), "Fruitless search.");
    // Without a slash this is a single term, space included: Engine and Fig contain "red car", but
    // Grape's "red, car" does not match.
    sql().setText("red car");
    rig.querySearch.run();
    EXPECT_EQ(rig.NbreRep->text(), "2 responses.");
}

TEST_F(QueryTest, TheNoteOfAThemeFoundRightAfterOpeningAFolderIsSavedOnLeaving) {
    rig.themes.reloadFolder(); // as opening a folder leaves it: no theme shown
    // The search itself must make Cherry current and bring the editor back, or the typing below
    // would have no theme to be saved under.
    search("stone");
    EditorControl& e = editor();
    EXPECT_TRUE(e.isVisible() && e.isEnabled());
    e.setFocus();
    QTest::keyClicks(&e, "more ");
    // Moving the focus is what triggers the save; Cherry is number 3, hence the file read below.
    sql().setFocus(); // leaving the editor
    EXPECT_EQ(barre(), "Note saved.");
    EXPECT_TRUE(data.read("nt3.bnt").contains("more "));
}

TEST_F(QueryTest, EnterDoesNothingInAFolderWithoutThemes) {
    rig.current.setCount(0);
    // The box is enabled by hand because a disabled widget ignores keys, and the test would then
    // pass without Enter being handled. The status is emptied so that any message would show.
    sql().setEnabled(true);
    rig.status.say({});
    search("red");
    EXPECT_EQ(barre(), "");
    EXPECT_FALSE(rig.NbreRep->isVisible());
    EXPECT_TRUE(recordSource().isEmpty());
}

TEST_F(QueryTest, LoadingAThemeByItsWordingEndsTheSearch) {
    search("red");
    // Enter in the list loads Date, which the search for "red" did not find, so the results no
    // longer apply and their arrows and count must go.
    rig.Liste->editField()->setText("Date");
    QTest::keyClick(rig.Liste->editField(), Qt::Key_Return);
    EXPECT_FALSE(rig.Avant->isVisible() || rig.NbreRep->isVisible());
    EXPECT_EQ(rig.Cadre->caption(), "No search");
    EXPECT_EQ(sql().text(), "");
}

} // namespace
} // namespace qb::test
