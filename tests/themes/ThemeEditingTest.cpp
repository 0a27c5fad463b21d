/*
 * Adds, renames and deletes themes through the window's own controls and checks that every place
 * that records a theme agrees afterwards. The folder starts with Apple, Banana and Cherry, whose
 * notes are numbered 1 to 3, and the counter stands at 3. A test types a wording, presses a
 * button, then reads the status message, the list, the list file, the table and the note files.
 * Add and delete go by the typed wording, while modify also needs a current theme.
 */
#include "themes/ThemeEditing.h"
#include "core/ProgramState.h"
#include "platform/clock/Timer.h"
#include "platform/storage/Database.h"
#include "tests/themes/ThemeFixture.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeList.h"
#include "themes/ThemeSelection.h"

namespace qb::test {
namespace {

using Editing = ThemeFixture;

// The counter goes from 3 to 4 and names the new note nt4.bnt, which is made empty at once. The
// same 4 is the second line of quillbox.dat. The list file begins with a space and the number of
// themes, then holds one wording a line. The new theme becomes current, so its editor and buttons
// are enabled.
TEST_F(Editing, AddingAThemeKeepsListFileTableNoteAndCounterInStep) {
    typeWording("Date");
    rig.Ajouter->click();
    ThemeRig& w = rig;
    EXPECT_EQ(barre(), "The theme is saved.");
    EXPECT_EQ(w.Liste->entries(), QStringList({"Apple", "Banana", "Cherry", "Date"}));
    EXPECT_EQ(w.Nombre->text(), " 4");
    EXPECT_EQ(listFile(), " 4\r\nApple\r\nBanana\r\nCherry\r\nDate\r\n");
    EXPECT_TRUE(data.tableWordings("notes").contains("Date"));
    EXPECT_TRUE(data.exists("nt4.bnt"));
    EXPECT_EQ(data.read("nt4.bnt"), "");
    EXPECT_EQ(data.read("quillbox.dat"), "notes\r\n4\r\n\r\n\r\n");
    EXPECT_FALSE(data.exists("themes.old"));
    EXPECT_EQ(rig.current.index(), 3);
    EXPECT_TRUE(w.Editor->isEnabled());
    EXPECT_EQ(w.Editor->toPlainText(), "");
    EXPECT_TRUE(w.Détails->isEnabled());
    EXPECT_TRUE(w.Modifier->isEnabled());
    EXPECT_TRUE(w.Supprimer->isEnabled());
    EXPECT_EQ(rig.tipHolds, 1);
}

// Shift+Insert is a usual paste key in a line edit; here the list takes it as a command to add.
TEST_F(Editing, InsertInTheListAddsTheTypedWording) {
    typeWording("Elderberry");
    QTest::keyClick(rig.Liste->editField(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(barre(), "The theme is saved.");
    EXPECT_EQ(rig.Liste->count(), 4);
}

// The cut shows in the box as well as in the table, so both hold the same 32 characters.
TEST_F(Editing, ALongWordingIsCutTo32Characters) {
    const QString forty = QString(40, 'w');
    typeWording(forty);
    rig.Ajouter->click();
    EXPECT_EQ(rig.Liste->text(), QString(32, 'w'));
    EXPECT_TRUE(data.tableWordings("notes").contains(QString(32, 'w')));
    EXPECT_EQ(barre(), "The theme is saved.");
}

// Wordings are compared without regard to capitals, so "aPPLE" meets Apple. A refused add uses up
// no note number: the counter stays at 3.
TEST_F(Editing, RefusedAddsChangeNothing) {
    const QByteArray before = data.read("notes.dat");
    for (const auto& [typed, message] : {std::pair<QString, QString>{"", "No theme !"},
                                         {"Apple", "Already exists!"},
                                         {"aPPLE", "Already exists!"}}) {
        typeWording(typed);
        rig.Ajouter->click();
        EXPECT_EQ(barre(), message) << typed.toStdString();
    }
    EXPECT_EQ(data.read("notes.dat"), before);
    EXPECT_EQ(rig.state.counter, 3);
    EXPECT_EQ(rig.Liste->count(), 3);
}

// 32767 is the largest qint16, the type that counts a folder's themes. The fillers run from 3 to
// 32766 and join the three real themes in memory only. The count is kept apart from the list, so
// both have to be set.
TEST_F(Editing, AFullFolderRefusesAnotherTheme) {
    QStringList full = rig.list.wordings();
    for (qsizetype i = full.size(); i < 32767; ++i) {
        full << QString("Filler %1").arg(i);
    }
    rig.list.assign(full);
    rig.current.setCount(32767);
    typeWording("Fig");
    rig.Ajouter->click();
    EXPECT_EQ(barre(), "The folder is full (32767 themes).");
    EXPECT_EQ(rig.Liste->count(), 32767);
    EXPECT_EQ(rig.state.counter, 3);
}

// The list is sorted, so Zucchini moves the theme to the end and Avocado brings it back to index
// 1; the second rename works only if the current index followed the first. The note number stays 2
// throughout, so nt2.bnt keeps its text.
TEST_F(Editing, ModifyRenamesTheCurrentThemeTwice) {
    enter("Banana");
    for (const QString& name : {QString("Zucchini"), QString("Avocado")}) {
        typeWording(name);
        rig.Modifier->click();
        EXPECT_EQ(barre(), "Modification saved.");
    }
    EXPECT_EQ(rig.Liste->entries(), QStringList({"Apple", "Avocado", "Cherry"}));
    EXPECT_EQ(rig.current.index(), 1);
    EXPECT_EQ(listFile(), " 3\r\nApple\r\nAvocado\r\nCherry\r\n");
    Database db;
    ASSERT_TRUE(db.open(data.path("notes.mdb")));
    EXPECT_EQ(db.value("Select Id from THEMES where Fichier = 2")->toString(), "Avocado");
    EXPECT_EQ(data.read("nt2.bnt"), "banana note");
    EXPECT_FALSE(data.exists("themes.old"));
}

// The new spelling equals the old one when capitals are ignored, yet it is no duplicate, since the
// theme it meets is the current one itself.
TEST_F(Editing, ModifyRespellsTheCurrentThemeWithOtherCapitals) {
    enter("Banana");
    for (const QString& name : {QString("BANANA"), QString("banana")}) {
        SCOPED_TRACE(name.toStdString());
        typeWording(name);
        rig.Modifier->click();
        EXPECT_EQ(barre(), "Modification saved.");
        EXPECT_EQ(rig.Liste->entries(), QStringList({"Apple", name, "Cherry"}));
        EXPECT_EQ(rig.current.index(), 1);
        EXPECT_EQ(listFile(), " 3\r\nApple\r\n" + name + "\r\nCherry\r\n");
        Database db;
        ASSERT_TRUE(db.open(data.path("notes.mdb")));
        EXPECT_EQ(db.value("Select Id from THEMES where Fichier = 2")->toString(), name);
    }
    // The theme is found under its new spelling.
    enter("Apple");
    enter("banana");
    EXPECT_EQ(rig.Editor->toPlainText(), "banana note");
}

// Kiwi is refused because no theme has been entered yet. The last case is 6 + 26 + 4 = 36
// characters; cut to 32 it loses "tail" and equals the wording inserted below, so the cut comes
// before the comparison.
TEST_F(Editing, RefusedModifiesChangeNothing) {
    typeWording("Kiwi");
    rig.Modifier->click();
    EXPECT_EQ(barre(), "Nothing to modify !");
    enter("Apple");
    const QByteArray before = data.read("notes.dat");
    const std::pair<QString, QString> cases[] = {
        {"", "Wording empty !"},
        {"Apple", "Already exists !"},
        {"CHERRY", "Already exists !"},
        {"Cherry" + QString(26, 'x') + "tail", "Already exists !"},
    };
    // This wording goes into the list in memory, not to disk, so notes.dat must still equal the
    // copy read before.
    rig.list.insert("Cherry" + QString(26, 'x'));
    rig.current.setCount(qint16(rig.current.count() + 1));
    for (const auto& [typed, message] : cases) {
        typeWording(typed);
        rig.Modifier->click();
        EXPECT_EQ(barre(), message) << typed.toStdString();
    }
    EXPECT_EQ(data.read("notes.dat"), before);
}

TEST_F(Editing, DeleteWantsTheRightButton) {
    typeWording("Apple");
    press(rig.Supprimer, Qt::LeftButton);
    EXPECT_EQ(barre(), "Click with the right button.");
    // The message of the left button is wiped first; otherwise it would still stand and hide that
    // the middle button says nothing.
    rig.status.say({});
    press(rig.Supprimer, Qt::MiddleButton);
    EXPECT_EQ(barre(), "");
    EXPECT_EQ(rig.Liste->count(), 3);
    EXPECT_TRUE(data.exists("nt1.bnt"));
}

// Cherry is typed but never entered: the deletion finds it by its wording. Apple, the first theme
// left, is then shown with its note.
TEST_F(Editing, DeletingAThemeRemovesItsFilesAndShowsTheFirstTheme) {
    typeWording("Cherry");
    press(rig.Supprimer, Qt::RightButton);
    EXPECT_EQ(barre(), "Theme deleted.");
    EXPECT_FALSE(data.exists("nt3.bnt"));
    EXPECT_FALSE(data.exists("nt3.wav"));
    EXPECT_EQ(rig.Liste->text(), "Apple");
    EXPECT_EQ(rig.Editor->toPlainText(), "apple note");
    EXPECT_EQ(rig.Nombre->text(), " 2");
    EXPECT_EQ(rig.current.index(), 0);
    EXPECT_EQ(listFile(), " 2\r\nApple\r\nBanana\r\n");
    EXPECT_EQ(data.tableWordings("notes"), QStringList({"Apple", "Banana"}));
    EXPECT_FALSE(data.exists("themes.old"));
}

TEST_F(Editing, RefusedDeletes) {
    for (const auto& [typed, message] :
         {std::pair<QString, QString>{"", "No theme !"}, {"Durian", "This theme don't exist !"}}) {
        typeWording(typed);
        press(rig.Supprimer, Qt::RightButton);
        EXPECT_EQ(barre(), message);
    }
    EXPECT_EQ(rig.Liste->count(), 3);
}

// The wording is typed anew each time, because a deletion puts the first remaining theme in the
// box. After the last one the list file is kept, holding only its count of 0.
TEST_F(Editing, DeletingTheLastThemeEmptiesTheWindow) {
    for (const char* name : {"Apple", "Banana", "Cherry"}) {
        typeWording(name);
        press(rig.Supprimer, Qt::RightButton);
    }
    ThemeRig& w = rig;
    EXPECT_EQ(barre(), "No available theme.");
    EXPECT_EQ(w.Nombre->text(), " 0");
    EXPECT_EQ(w.Liste->count(), 0);
    EXPECT_EQ(w.Liste->text(), "");
    EXPECT_TRUE(w.Editor->isHidden());
    EXPECT_FALSE(w.Modifier->isEnabled());
    EXPECT_FALSE(w.Supprimer->isEnabled());
    EXPECT_FALSE(w.SQL->isEnabled());
    EXPECT_EQ(listFile(), " 0\r\n");
    EXPECT_TRUE(data.tableWordings("notes").isEmpty());
}

// After the deletion two themes are left, so a number taken from their count would give 3 again.
// The counter never goes back: Date gets 4, and nt3.bnt does not return.
TEST_F(Editing, NoteNumbersAreNeverReused) {
    typeWording("Cherry");
    press(rig.Supprimer, Qt::RightButton);
    typeWording("Date");
    rig.Ajouter->click();
    EXPECT_TRUE(data.exists("nt4.bnt"));
    EXPECT_FALSE(data.exists("nt3.bnt"));
    EXPECT_EQ(rig.state.counter, 4);
}

} // namespace
} // namespace qb::test
