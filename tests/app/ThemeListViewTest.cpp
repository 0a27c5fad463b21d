/*
 * Drives the theme list with real key and mouse events, then compares what the user sees (field,
 * list rows, status line, editor) with what is stored (list file, database table, current theme
 * index). A test writes the registry and a theme folder first and only then calls start(); those
 * that use the keyboard or mouse also activate the window before sending input. The fixtures build
 * on one another: the base one supplies the helpers, and the derived ones prepare a long list or
 * an accented one and leave the focus in the field. Index -1 stands for no entry or no loaded
 * theme throughout.
 */
#include "app/Feuille.h"
#include "platform/storage/Database.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TemplateDatabase.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeSelection.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <tuple>

namespace qb::test {
namespace {

// The theme list of the real window, driven by the keyboard and the mouse as a user does.
class ListView : public ProgramFixture {
public:
    // Where the program puts "No theme." into the field.
    enum class Situation { StartUp, Created, Opened };
    // How the user comes to type into it.
    enum class Reach { ByTab, ByClick, ByClickOnTheFocusedField };

protected:
    // Keyboard focus is only given inside an active window, so this comes before any check of
    // focus or selection. The ASSERT leaves this helper alone: on a timeout the failure is
    // recorded and the calling test still goes on.
    void activate() {
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    QLineEdit& field() { return *window().Liste->editField(); }
    void clickField() { QTest::mouseClick(&field(), Qt::LeftButton, {}, QPoint(4, 4)); }
    // The entry can be seen in the list without scrolling.
    bool inView(int index) {
        // visualRect() answers in viewport coordinates, so it can be compared directly with the
        // viewport's own rectangle. An index of -1 gives an invalid rectangle and therefore false,
        // and a row cut by the edge also counts as not in view.
        QAbstractItemView* view = window().Liste->listView();
        const QRect r = view->visualRect(view->model()->index(index, 0));
        return r.isValid() && view->viewport()->rect().contains(r);
    }
    // Called after start(), which has already produced the StartUp situation, so that value needs
    // no branch. In the other two the dialog's answers are queued before the click that opens it.
    void reach(Situation s) {
        if (s == Situation::Created) {
            dialogs.onNext("Newf", [](QDialog& d) {
                type(d, "Texte1", "work");
                click(d, "Command3D2");
            });
            window().vsInForm1->button(0, 0)->click();
        } else if (s == Situation::Opened) {
            // The folder must be on disk before the button is clicked, since the dialog's list is
            // searched for its "other.dat".
            data.writeThemeFolder("other", {});
            dialogs.onNext("OpenDos", [](QDialog& d) {
                auto* list = d.findChild<QListWidget*>("Fichier1");
                list->setCurrentItem(list->findItems("other.dat", Qt::MatchExactly).value(0));
                click(d, "Command3D1");
            });
            window().vsInForm1->button(0, 1)->click();
        }
    }
    // Checks the same single theme in four places: status line, list, list file and table. The
    // folder name is read from the program's state because it depends on the situation the test
    // went through. The file starts with the number of themes, so one theme gives " 1", then the
    // wording, each ended by CR LF.
    void expectSavedAs(const QString& wording) {
        EXPECT_EQ(barre(), "The theme is saved.");
        EXPECT_EQ(window().Liste->entries(), QStringList{wording});
        EXPECT_EQ(data.read(program().state().currentFolder + ".dat"),
                  " 1\r\n" + wording.toUtf8() + "\r\n");
        EXPECT_EQ(data.tableWordings(program().state().currentFolder), QStringList{wording});
    }
};

// However the program came to show "No theme.", the first typed character replaces it, whether
// the field took the focus by a click or by Tab, or had it already when the user clicked.
class NoThemeTypedOver
    : public ListView,
      public ::testing::WithParamInterface<std::tuple<ListView::Situation, ListView::Reach>> {};

// Runs nine times, once for each pair of situation and way of reaching the field.
TEST_P(NoThemeTypedOver, SavesOnlyWhatWasTyped) {
    const auto [situation, how] = GetParam();
    data.writeRegistry("notes");
    data.writeThemeFolder("notes", {});
    data.write("quillbox.org", DataDir::designAppearance());
    data.write("quillbox.ldb", {});
    ASSERT_TRUE(qb::test::writeTemplateDatabase(data.path("quillbox.mdb")));
    ASSERT_TRUE(start());
    activate();
    reach(situation);
    ASSERT_EQ(window().Liste->text(), "No theme.");
    if (how == Reach::ByClickOnTheFocusedField) {
        // The focus is given first so that the click brings no focus change: the selection has to
        // survive, or come from, the click itself.
        field().setFocus();
        clickField();
    } else if (how == Reach::ByTab) {
        // Backtab goes to the control before the Add button in the tab order, which must be the
        // list's field for the check below to hold.
        window().Ajouter->setFocus();
        QTest::keyClick(window().Ajouter, Qt::Key_Backtab);
    } else {
        window().Ajouter->setFocus();
        clickField();
    }
    ASSERT_TRUE(field().hasFocus());
    EXPECT_EQ(field().selectedText(), "No theme.");
    // The first key replaces the selected text. Without the selection, "No theme." would be mixed
    // into the saved wording.
    QTest::keyClicks(&field(), "Zebra notes");
    QTest::keyClick(&field(), Qt::Key_Insert);
    expectSavedAs("Zebra notes");
}

// Builds a test name from letters only, as the test framework requires, and a different one for
// each pair: Created with ByTab gives "CreatedByTab". The last return serves only a value outside
// the enumeration.
std::string caseName(ListView::Situation s, ListView::Reach reach) {
    const std::string how = reach == ListView::Reach::ByTab     ? "ByTab"
                            : reach == ListView::Reach::ByClick ? "ByClick"
                                                                : "ByClickOnTheFocusedField";
    switch (s) {
    case ListView::Situation::StartUp:
        return "StartUp" + how;
    case ListView::Situation::Created:
        return "Created" + how;
    case ListView::Situation::Opened:
        return "Opened" + how;
    }
    return how;
}

INSTANTIATE_TEST_SUITE_P(
    Situations, NoThemeTypedOver,
    ::testing::Combine(::testing::Values(ListView::Situation::StartUp, ListView::Situation::Created,
                                         ListView::Situation::Opened),
                       ::testing::Values(ListView::Reach::ByTab, ListView::Reach::ByClick,
                                         ListView::Reach::ByClickOnTheFocusedField)),
    [](const auto& p) { return caseName(std::get<0>(p.param), std::get<1>(p.param)); });

TEST_F(ListView, AfterTheLastThemeIsDeletedTheTypedWordingIsSavedAlone) {
    data.writeRegistry("notes", "1");
    data.writeThemeFolder("notes", {{"Only", "", 1, "note"}});
    ASSERT_TRUE(start());
    activate();
    window().Liste->setText("Only");
    // Deleting the only theme empties the folder while the program is running, another way to
    // arrive at a list without themes. The wording saved below must then stand alone, with nothing
    // left in front of it.
    program().editing().deletePressed(Qt::RightButton);
    ASSERT_EQ(barre(), "No available theme.");
    clickField();
    QTest::keyClicks(&field(), "Zebra notes");
    window().Ajouter->click();
    expectSavedAs("Zebra notes");
}

TEST_F(ListView, ASecondClickPlacesTheCaretInNoTheme) {
    data.writeRegistry("notes");
    data.writeThemeFolder("notes", {});
    ASSERT_TRUE(start());
    activate();
    window().Ajouter->setFocus();
    clickField();
    EXPECT_EQ(field().selectedText(), "No theme.");
    // The first click selected the whole text; this one falls near the right edge, beyond the last
    // letter, so the caret lands at the end and the "x" typed next gives "No themex".
    QTest::mouseClick(&field(), Qt::LeftButton, {},
                      QPoint(field().width() - 4, field().height() / 2));
    EXPECT_FALSE(field().hasSelectedText());
    QTest::keyClicks(&field(), "x");
    EXPECT_EQ(field().text(), "No themex");
    // Once the user has edited it, the field is no longer selected when it takes the focus.
    window().Ajouter->setFocus();
    clickField();
    EXPECT_FALSE(field().hasSelectedText());
}

// A folder of 80 themes: far more than the list shows at once.
class FullList : public ListView {
protected:
    // The two-digit padding makes text order equal number order, from pkg00 to pkg79. The two
    // themes appended last sort before them, "0ad" first and "apache2" second, so tests have
    // entries at both ends of a list of 82.
    void SetUp() override {
        QList<DataDir::Theme> themes;
        for (int i = 0; i < 80; ++i) {
            themes.append({QString("pkg%1").arg(i, 2, 10, QChar('0')), {}, i + 1, "note"});
        }
        themes.append({"apache2", {}, 81, "apache note"});
        themes.append({"0ad", {}, 82, "game"});
        data.writeRegistry("notes", "82");
        data.writeThemeFolder("notes", themes);
        ASSERT_TRUE(start());
        activate();
        clickField();
    }
    // Gives -1 for a wording that is not in the list. The entries are read afresh at each call,
    // since adding, renaming and deleting move the rows.
    int indexOf(const QString& wording) { return int(window().Liste->entries().indexOf(wording)); }
};

TEST_F(FullList, TypingShowsTheFirstEntryWithThatBeginningWithoutLoadingIt) {
    // Case is ignored and the first match wins: "PKG4" shows pkg40, and "pkg1" shows pkg10
    // although nine more entries begin the same way.
    const std::pair<QString, QString> cases[] = {
        {"apache2", "apache2"}, {"PKG4", "pkg40"}, {"pkg79", "pkg79"}, {"pkg1", "pkg10"}};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed.toStdString());
        field().clear();
        QTest::keyClicks(&field(), typed);
        EXPECT_EQ(window().Liste->currentEntry(), indexOf(shown));
        EXPECT_TRUE(inView(indexOf(shown)));
        // Typing only moves the highlight: no theme becomes current and the editor stays disabled
        // until the choice is confirmed.
        EXPECT_EQ(program().current().index(), -1);
        EXPECT_FALSE(window().Editor->isEnabled());
        EXPECT_EQ(barre(), "Choose a theme ...");
    }
    // The last case left "pkg1" in the field, so this leaves "pkg", whose first match is pkg00.
    // Adding "zz" makes "pkgzz", which matches nothing and clears the highlight.
    QTest::keyClick(&field(), Qt::Key_Backspace);
    EXPECT_EQ(window().Liste->currentEntry(), indexOf("pkg00"));
    QTest::keyClicks(&field(), "zz");
    EXPECT_EQ(window().Liste->currentEntry(), -1);
}

// A folder whose list file was written with accented wordings after "Z".
class AccentedList : public ListView {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "4");
        data.writeThemeFolder("notes", {{"Eau", {}, 1, "water"},
                                        {"Ferme", {}, 2, "farm"},
                                        {QString::fromUtf8("Zèbre"), {}, 3, "stripes"},
                                        {QString::fromUtf8("éléphant"), {}, 4, "trunk"}});
        ASSERT_TRUE(start());
        activate();
        clickField();
    }
};

TEST_F(AccentedList, AccentedWordingsStandBesideTheirLettersAndTypingFindsThem) {
    const QStringList order = {"Eau", QString::fromUtf8("éléphant"), "Ferme",
                               QString::fromUtf8("Zèbre")};
    EXPECT_EQ(window().Liste->entries(), order);
    // Accents are ignored as well as case: "ele" finds the second entry. "e" stops at "Eau", which
    // comes before it, and "elf" fits no entry even though its first two letters do.
    const std::pair<QString, int> cases[] = {
        {"ele", 1}, {QString::fromUtf8("ÉL"), 1}, {"e", 0}, {"ze", 3}, {"elf", -1}};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed.toStdString());
        field().clear();
        QTest::keyClicks(&field(), typed);
        EXPECT_EQ(window().Liste->currentEntry(), shown);
        EXPECT_EQ(program().current().index(), -1);
    }
    // Typed with other capitals, the wording finds its theme in the database as in the list.
    field().clear();
    QTest::keyClicks(&field(), QString::fromUtf8("ÉLÉPHANT"));
    // Enter is what loads the theme: the current index, -1 through all the typing above, becomes
    // 1.
    QTest::keyClick(&field(), Qt::Key_Return);
    EXPECT_EQ(window().Editor->toPlainText(), "trunk");
    EXPECT_EQ(program().current().index(), 1);
    // The next change writes the list file in the list's order.
    field().clear();
    QTest::keyClicks(&field(), "Abeille");
    window().Ajouter->click();
    EXPECT_EQ(barre(), "The theme is saved.");
    EXPECT_EQ(QString::fromUtf8(data.read("notes.dat")),
              QString::fromUtf8(" 5\r\nAbeille\r\nEau\r\néléphant\r\nFerme\r\nZèbre\r\n"));
}

TEST_F(FullList, AThemeMadeCurrentByAnyPathIsShownInTheList) {
    QScrollBar* bar = window().Liste->listView()->verticalScrollBar();
    // Typing may already have scrolled to the entry, so the list is sent to its end just before
    // the action. The wordings expected below all sort near the top, so they are in view only if
    // the action itself scrolls back.
    const auto scrolledAway = [&] { bar->setValue(bar->maximum()); };
    // The paths run in this order on the same folder and build on each other: the rename acts on
    // "Added", which the path before it made current. Each returns the wording that should be
    // current afterwards.
    const std::pair<const char*, std::function<QString()>> paths[] = {
        {"typed and Enter",
         [&] {
             field().clear();
             QTest::keyClicks(&field(), "apache2");
             scrolledAway();
             QTest::keyClick(&field(), Qt::Key_Return);
             return QString("apache2");
         }},
        {"added",
         [&] {
             field().clear();
             QTest::keyClicks(&field(), "Added");
             scrolledAway();
             window().Ajouter->click();
             return QString("Added");
         }},
        {"renamed",
         [&] {
             field().clear();
             QTest::keyClicks(&field(), "b renamed");
             scrolledAway();
             window().Modifier->click();
             return QString("b renamed");
         }},
        {"first after a delete",
         [&] {
             field().clear();
             QTest::keyClicks(&field(), "pkg50");
             scrolledAway();
             // The theme removed is the one typed, pkg50, not the current "b renamed"; the first
             // of the list then becomes current.
             program().editing().deletePressed(Qt::RightButton);
             return QString("0ad");
         }},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        const QString current = path();
        const int at = indexOf(current);
        ASSERT_GE(at, 0);
        EXPECT_EQ(program().current().index(), at);
        EXPECT_EQ(window().Liste->currentEntry(), at);
        EXPECT_TRUE(inView(at));
    }
}

// What the list draws at the current entry's place: the wording a user reads there.
TEST_F(FullList, RenamedAndDeletedThemesAreDrawnWhereTheListNowHoldsThem) {
    QAbstractItemView* view = window().Liste->listView();
    // Goes from the row to its place on the screen and back to whatever entry lies there. Reading
    // the model by row alone would not notice a view whose layout is out of date.
    const auto drawnAtCurrent = [&] {
        const QRect r = view->visualRect(view->model()->index(window().Liste->currentEntry(), 0));
        return view->indexAt(r.center()).data().toString();
    };
    field().clear();
    QTest::keyClicks(&field(), "pkg05");
    // Enter makes pkg05 current, which the rename needs: the wording typed afterwards is the new
    // name, not the theme to look for.
    QTest::keyClick(&field(), Qt::Key_Return);
    field().clear();
    QTest::keyClicks(&field(), "zz last");
    window().Modifier->click();
    ASSERT_EQ(barre(), "Modification saved.");
    const QStringList renamed = window().Liste->entries();
    const int last = int(renamed.size()) - 1;
    EXPECT_FALSE(renamed.contains("pkg05"));
    EXPECT_EQ(renamed.last(), "zz last");
    EXPECT_EQ(window().Liste->currentEntry(), last);
    EXPECT_TRUE(inView(last));
    EXPECT_EQ(drawnAtCurrent(), "zz last");
    // The entries it passed over moved up by one row, and are drawn there.
    EXPECT_EQ(view->indexAt(view->visualRect(view->model()->index(last - 1, 0)).center())
                  .data()
                  .toString(),
              "pkg79");

    field().clear();
    // Typed without Enter, so "zz last" is still the current theme when pkg79 is deleted.
    QTest::keyClicks(&field(), "pkg79");
    program().editing().deletePressed(Qt::RightButton);
    ASSERT_EQ(barre(), "Theme deleted.");
    const QStringList left = window().Liste->entries();
    EXPECT_EQ(left.size(), renamed.size() - 1);
    EXPECT_FALSE(left.contains("pkg79"));
    EXPECT_EQ(left.last(), "zz last");
    EXPECT_EQ(window().Liste->currentEntry(), 0);
    EXPECT_EQ(program().current().index(), 0);
    EXPECT_TRUE(inView(0));
    EXPECT_EQ(drawnAtCurrent(), "0ad");
    EXPECT_EQ(window().Editor->toPlainText(), "game");
    // The scroll range plus the visible height is the full height of the content. It must equal 81
    // rows; a layout still counting 82 would leave an empty row at the bottom.
    EXPECT_EQ(view->verticalScrollBar()->maximum() + view->viewport()->height(),
              int(left.size()) * view->visualRect(view->model()->index(0, 0)).height());
}

TEST_F(ListView, AWordingHoldingANulCharacterIsAddedAndSelected) {
    data.writeRegistry("notes");
    data.writeThemeFolder("notes", {{"Nul", "", 7, "other"}});
    ASSERT_TRUE(start());
    // The string is ten characters long with the NUL in fourth place. Cut there it would become
    // "Nul", the wording of the theme already in the folder, so any step that stops at the NUL
    // would confuse the two.
    const QString nul = QString("Nul") + QChar(0) + "inside";
    program().editing().add(nul);
    ASSERT_EQ(barre(), "The theme is saved.");
    EXPECT_TRUE(data.tableWordings("notes").contains(nul));
    // The plain "Nul" is loaded first so that the editor holds "other". The empty text expected
    // after the second load then shows that the new theme, which has no note yet, was really
    // selected.
    window().Liste->setText("Nul");
    program().selection().loadTypedWording();
    EXPECT_EQ(window().Editor->toPlainText(), "other");
    window().Liste->setText(nul);
    program().selection().loadTypedWording();
    EXPECT_TRUE(window().Editor->isEnabled());
    EXPECT_EQ(window().Editor->toPlainText(), "");
    EXPECT_EQ(program().current().index(), program().themeList().find(nul));
    EXPECT_NE(barre(), "This theme don't belong to the list!");
}

} // namespace
} // namespace qb::test
