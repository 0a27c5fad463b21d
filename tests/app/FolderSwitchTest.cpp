/*
 * Drives the folder buttons of the main window and checks what a folder change leaves on screen
 * and on disk. Both tests start in a folder with two themes. Dialogs are answered by handlers
 * queued with onNext, which must be waiting before the click that opens the dialog.
 */
#include "app/Feuille.h"
#include "platform/storage/Database.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TemplateDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace qb::test {
namespace {

// The folder buttons of the real window: each change of folder shows the new folder afresh.
class FolderSwitch : public ProgramFixture {
protected:
    // The files must be in place before start() runs, since the tests expect the program to come
    // up with the folder notes already open.
    void SetUp() override {
        data.writeRegistry("notes", "2");
        data.writeThemeFolder("notes", {{"Apple", "a", 1, "apple"}, {"Banana", "b", 2, "b"}});
        data.write("quillbox.org", DataDir::designAppearance());
        data.write("quillbox.ldb", {});
        ASSERT_TRUE(qb::test::writeTemplateDatabase(data.path("quillbox.mdb")));
        ASSERT_TRUE(start());
    }
    void folderButton(int index) { window().vsInForm1->button(0, index)->click(); }
    // The user opens the folder notes from the folder dialog.
    void openNotes() {
        dialogs.onNext("OpenDos", [](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("Fichier1");
            // A failed ASSERT_NE here returns from the handler only, not from the test.
            ASSERT_NE(list, nullptr);
            list->setCurrentItem(list->findItems("notes.dat", Qt::MatchExactly).value(0));
            click(d, "Command3D1");
        });
        folderButton(1);
    }
    void searchAbstracts(const QString& terms) {
        // Return reaches the event filter of the box, which runs the query at once; in a folder
        // without themes the query returns early.
        window().SQL->setText(terms);
        QTest::keyClick(window().SQL, Qt::Key_Return);
    }
};

TEST_F(FolderSwitch, ANewFolderOpensEmptyAndTheOldOneComesBackWhole) {
    Feuille& w = window();
    // A note is opened first, so that the hidden editor checked below is a change made by the new
    // folder.
    w.Liste->setText("Apple");
    QTest::keyClick(w.Liste->editField(), Qt::Key_Return);
    ASSERT_TRUE(w.Editor->isEnabled());

    dialogs.onNext("Newf", [](QDialog& d) {
        type(d, "Texte1", "work");
        click(d, "Command3D2");
    });
    folderButton(0);
    EXPECT_EQ(w.vsInForm1->caption(), "Quillbox 2.20 - Folder : work");
    EXPECT_EQ(w.Nombre->text(), "0");
    EXPECT_EQ(w.Liste->text(), "No theme.");
    // The text above stands in the edit field alone; the list has no entry for it.
    EXPECT_EQ(w.Liste->count(), 0);
    EXPECT_TRUE(w.Editor->isHidden());
    EXPECT_FALSE(w.Modifier->isEnabled());
    EXPECT_EQ(program().current().index(), -1);
    // The first line of quillbox.dat names the open folder, so the change is checked on disk as
    // well.
    EXPECT_TRUE(data.read("quillbox.dat").startsWith("work\r\n"));

    openNotes();
    EXPECT_EQ(w.vsInForm1->caption(), "Quillbox 2.20 - Folder : notes");
    EXPECT_EQ(w.Liste->entries(), QStringList({"Apple", "Banana"}));
    EXPECT_TRUE(w.Modifier->isEnabled());
    EXPECT_TRUE(data.read("quillbox.dat").startsWith("notes\r\n"));
    EXPECT_FALSE(data.exists("quillbox.tra"));
    // Loading a note again shows that the editor hidden by the empty folder comes back.
    w.Liste->setText("Banana");
    QTest::keyClick(w.Liste->editField(), Qt::Key_Return);
    EXPECT_EQ(w.Editor->toPlainText(), "b");
    EXPECT_TRUE(w.Editor->isVisible());
}

// A search result belongs to the folder it was found in: whichever folder comes next, new or
// opened (the same one again included), starts with no search shown.
TEST_F(FolderSwitch, TheSearchResultOfTheFolderLeftIsNotShownInTheNextOne) {
    Feuille& w = window();
    const std::function<void()> switches[] = {
        [&] {
            dialogs.onNext("Newf", [](QDialog& d) {
                type(d, "Texte1", "work");
                click(d, "Command3D2");
            });
            folderButton(0);
        },
        [&] { openNotes(); },
    };
    // The first pass goes from notes, with a search shown, to the new folder work. The second
    // returns to notes, searches again and then opens notes over itself.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "new folder" : "open folder");
        // A query in the empty folder does nothing, so without this step the second pass would
        // have no search result to leave behind.
        if (i == 1) {
            // Back in a folder with themes, from the empty one the first switch made.
            switches[1]();
        }
        searchAbstracts("a");
        // Asserted rather than expected, since the checks after the switch prove nothing unless a
        // result was shown before it.
        ASSERT_EQ(w.Cadre->caption(), "Searching ...");
        ASSERT_TRUE(w.NbreRep->isVisible());
        switches[i]();
        EXPECT_EQ(w.Cadre->caption(), "No search");
        EXPECT_EQ(w.Cadre->palette().color(QPalette::Window), QColor(192, 192, 192));
        EXPECT_FALSE(w.NbreRep->isVisible());
        EXPECT_FALSE(w.Arrière->isVisible());
        EXPECT_FALSE(w.Avant->isVisible());
        EXPECT_EQ(w.SQL->text(), "");
    }
}

} // namespace
} // namespace qb::test
