/*
 * Drives the themes room as a user does, by typing a wording, choosing an entry, clicking an arrow
 * or leaving a control, and then checks the controls, the status text and what is on disk. Apple,
 * Banana and Cherry stand at indexes 0, 1 and 2, with their notes in nt1.bnt, nt2.bnt and nt3.bnt
 * and their abstracts in the THEMES table of notes.mdb. Notes and abstracts are saved when their
 * control loses the focus, and a note also by a periodic autosave, whose time the tests move by
 * hand through the clock.
 */
#include "themes/ThemeSelection.h"
#include "platform/clock/Timer.h"
#include "platform/storage/Database.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/Panel3D.h"
#include "tests/themes/ThemeFixture.h"
#include "themes/CurrentTheme.h"
#include "themes/NoteSaving.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeList.h"
#include "themes/ThemeStore.h"

#include <QClipboard>

namespace qb::test {
namespace {

using Selection = ThemeFixture;

TEST_F(Selection, ATypedWordingShowsItsNoteAbstractAndVocalComment) {
    enter("Cherry");
    ThemeRig& w = rig;
    EXPECT_EQ(w.Editor->toPlainText(), "cherry note");
    EXPECT_TRUE(w.Editor->isEnabled());
    // Loading must not count as an edit, or merely leaving the editor would rewrite the file.
    EXPECT_FALSE(w.Editor->note().isModified());
    EXPECT_EQ(w.Détails->toPlainText(), "red fruit, stone");
    EXPECT_TRUE(w.Détails->isEnabled());
    EXPECT_EQ(w.Vocal->text(), "Vocal comment available");
    EXPECT_EQ(rig.current.index(), 2);
    EXPECT_TRUE(rig.saving().minutsave().isEnabled());
    for (QWidget* c : w.themeCommands()) {
        // Coller is left out: a theme being shown does not by itself promise that it is enabled.
        // After a refused wording it must be disabled like the others.
        if (c != w.Coller) {
            EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        }
    }
    enter("banana"); // letter case does not matter, as in the database
    EXPECT_EQ(w.Editor->toPlainText(), "banana note");
    EXPECT_EQ(w.Détails->toPlainText(), "");
    EXPECT_EQ(w.Vocal->text(), "No vocal comment");
    EXPECT_EQ(rig.current.index(), 1);
}

// The old text stays readable but greyed. The index goes to -1 and the autosave timer stops, so
// nothing more is saved for a theme that is no longer current.
TEST_F(Selection, AnUnknownWordingIsRefusedAndLeavesTheOldNoteDisabled) {
    enter("Apple");
    enter("Durian");
    ThemeRig& w = rig;
    EXPECT_EQ(barre(), "This theme don't belong to the list!");
    EXPECT_FALSE(w.Editor->isEnabled());
    EXPECT_TRUE(w.Editor->isVisible());
    EXPECT_EQ(w.Editor->toPlainText(), "apple note");
    EXPECT_FALSE(w.Détails->isEnabled());
    EXPECT_FALSE(rig.saving().minutsave().isEnabled());
    EXPECT_EQ(rig.current.index(), -1);
    for (QWidget* c : w.themeCommands()) {
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    }
}

TEST_F(Selection, ChoosingAnEntryLoadsIt) {
    QAbstractItemView* list = rig.Liste->listView();
    // The click goes to the viewport because that is where an item view takes its mouse events,
    // and visualRect() is given in the viewport's coordinates. Row 1 is Banana.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(rig.Liste->text(), "Banana");
    EXPECT_EQ(rig.Editor->toPlainText(), "banana note");
    EXPECT_EQ(rig.current.index(), 1);
}

// What the box of the list holds is what the user typed; the theme current is another matter.
TEST_F(Selection, TheCurrentThemeIsNotTheTextOfTheList) {
    enter("Apple");
    ThemeRig& w = rig;
    // A half-typed wording that would match neither Banana nor a whole entry, so that the box and
    // the chosen index disagree.
    w.Liste->editField()->setText("Cher");
    // A chosen entry is the list's, whatever the box says.
    emit w.Liste->chosen(1);
    EXPECT_EQ(w.Editor->toPlainText(), "banana note");
    EXPECT_EQ(w.Liste->text(), "Banana");
    CurrentTheme& current = rig.current;
    EXPECT_EQ(current.wording(), "Banana");
    EXPECT_EQ(current.state(), CurrentTheme::State::Shown);
    // Typing does not change what is current: the note goes on being Banana's.
    w.Liste->editField()->setText("Cherry");
    w.Editor->appendPlainText("typed");
    // The save goes by the current theme and not by the box: with index 1 current and Cherry in
    // the box, the text must land in nt2.bnt and leave nt3.bnt alone.
    rig.saving().saveOnLeavingEditor();
    EXPECT_EQ(data.read("nt2.bnt"), "banana note\ntyped");
    EXPECT_EQ(data.read("nt3.bnt"), "cherry note");
    EXPECT_EQ(current.wording(), "Banana");
    EXPECT_EQ(current.index(), 1);
    // Both editors of the program show the current theme's one document.
    EXPECT_EQ(&w.Editor->note(), &current.note());
}

TEST_F(Selection, AChosenEntryWithoutItsRowIsRefusedLikeAnUnknownWording) {
    // The entry goes into the model only, with the count raised to match, so that the list offers
    // a wording for which THEMES has no row.
    rig.list.insert("Ghost");
    rig.current.setCount(qint16(rig.current.count() + 1));
    rig.Liste->setText("Ghost");
    emit rig.Liste->chosen(rig.list.find("Ghost"));
    EXPECT_EQ(barre(), "This theme don't belong to the list!");
    EXPECT_FALSE(rig.Editor->isEnabled());
    EXPECT_EQ(rig.current.index(), -1);
}

TEST_F(Selection, TheCharacterFilterKeepsOnlyWhatAWordingMayHold) {
    rig.Liste->editField()->clear();
    // Each character is sent as a key press of its own with an unknown key code, so the filter can
    // judge only by the text. The apostrophe, the multiplication sign, the comma and the quotes
    // are dropped; the space, the accented letter and the digit stay.
    for (QChar c : QString::fromUtf8("It's é×,\"ok\"1")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(rig.Liste->editField(), &key);
    }
    EXPECT_EQ(rig.Liste->text(), QString::fromUtf8("Its éok1"));
    // Pasted text is filtered too, so a comma never reaches the list file.
    QGuiApplication::clipboard()->setText("x,y\"z");
    rig.Liste->editField()->clear();
    rig.Liste->editField()->paste();
    EXPECT_EQ(rig.Liste->text(), "xyz");
}

TEST_F(Selection, TheNoteIsWrittenWhenTheEditorLosesTheFocus) {
    enter("Apple");
    EditorControl& e = *rig.Editor;
    QTest::keyClicks(&e, "more ");
    ASSERT_TRUE(e.note().isModified());
    leave(&e);
    EXPECT_EQ(barre(), "Note saved.");
    EXPECT_FALSE(e.note().isModified());
    EXPECT_EQ(data.read("nt1.bnt"), e.toPlainText().toUtf8());
    EXPECT_TRUE(data.read("nt1.bnt").contains("more "));
    // Empties the status text so that a second save would show itself by its message.
    rig.status.say({});
    leave(&e); // nothing changed since: nothing written, nothing said
    EXPECT_EQ(barre(), "");
}

TEST_F(Selection, TheAutosaveWritesOnlyOnWholePeriodsWithTheFocusInAModifiedNote) {
    enter("Apple");
    EditorControl& e = *rig.Editor;
    e.setFocus();
    e.appendPlainText("typed");
    const int period = NoteSaving::autosavePeriodMinutes;
    // Stops one tick short of a whole period, where the file must still hold the old note; the
    // single tick that follows completes the period and writes it.
    clock.advance(qint64(NoteSaving::tickMs) * (period - 1));
    EXPECT_EQ(data.read("nt1.bnt"), "apple note");
    clock.advance(NoteSaving::tickMs);
    EXPECT_EQ(barre(), "Automatic backup.");
    EXPECT_TRUE(data.read("nt1.bnt").contains("typed"));
    EXPECT_FALSE(e.note().isModified());
    // Changes the file behind the editor's back: a needless second save would replace this text
    // and be noticed.
    data.write("nt1.bnt", "outside");
    clock.advance(qint64(NoteSaving::tickMs) * period);
    EXPECT_EQ(data.read("nt1.bnt"), "outside"); // a saved note is not saved again
}

TEST_F(Selection, TheAutosaveWritesOnlyWhileTheNoteIsTheWindowsFocusedControl) {
    enter("Apple");
    EditorControl& e = *rig.Editor;
    rig.Liste->editField()->setFocus();
    e.appendPlainText("typed");
    const qint64 period = qint64(NoteSaving::tickMs) * NoteSaving::autosavePeriodMinutes;
    // A whole period goes by with the focus in the list's box, and the modified note stays
    // unwritten. It reaches the file in the next period, once the editor has the focus.
    clock.advance(period);
    EXPECT_EQ(data.read("nt1.bnt"), "apple note");
    EXPECT_FALSE(rig.availability.noteFocused());
    e.setFocus();
    EXPECT_TRUE(rig.availability.noteFocused());
    clock.advance(period);
    EXPECT_TRUE(data.read("nt1.bnt").contains("typed"));
}

TEST_F(Selection, TheAutosaveTickCounterWrapsInsteadOfOverflowing) {
    // 32767 is the largest signed 16-bit value. The counter must reach it and then go back to 0,
    // not to a negative number.
    for (int i = 0; i < 32767; ++i) {
        rig.saving().autosave();
    }
    EXPECT_EQ(rig.saving().ticks(), 32767);
    rig.saving().autosave();
    EXPECT_EQ(rig.saving().ticks(), 0);
}

TEST_F(Selection, AnEditedAbstractIsSavedWhenItLosesTheFocus) {
    enter("Banana");
    BoundText& d = *rig.Détails;
    QTest::keyClicks(&d, "yellow");
    leave(&d);
    EXPECT_EQ(barre(), "Abstract saved.");
    // Reads through a connection of its own, so the abstract is seen in the database file and not
    // just in the box. Fichier 2 is Banana, as in nt2.bnt.
    Database db;
    ASSERT_TRUE(db.open(data.path("notes.mdb")));
    EXPECT_EQ(db.value("Select Commentaires from THEMES where Fichier = 2")->toString(), "yellow");
}

// A full disk or a refused write is told, not taken for an abstract with nothing to save; the text
// stays in the box and goes with the next save.
TEST_F(Selection, AnAbstractThatCannotBeWrittenIsToldKeptAndWrittenNextTime) {
    enter("Banana");
    BoundText& d = *rig.Détails;
    Database other;
    ASSERT_TRUE(other.open(data.path("notes.mdb")));
    // Makes every update of THEMES abort as a full disk would, while reading still works. The
    // trigger is created in main, not as a temporary one, because a temporary trigger would act on
    // this connection alone and not on the program's.
    ASSERT_TRUE(other.change("CREATE TRIGGER main.full BEFORE UPDATE ON THEMES "
                             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    QTest::keyClicks(&d, "yellow");
    leave(&d);
    EXPECT_EQ(barre(), "The abstract could not be saved!");
    EXPECT_EQ(d.toPlainText(), "yellow");
    EXPECT_TRUE(other.value("Select Commentaires from THEMES where Fichier = 2")->isNull());

    ASSERT_TRUE(other.change("DROP TRIGGER full"));
    // Nothing is typed in between: the failed save must have left the abstract marked as unsaved,
    // or this one would find nothing to write.
    leave(&d);
    EXPECT_EQ(barre(), "Abstract saved.");
    EXPECT_EQ(other.value("Select Commentaires from THEMES where Fichier = 2")->toString(),
              "yellow");
}

// Starts from a search result instead of a typed wording. The abstracts of Apple and Cherry match,
// and the order by Fichier makes Apple record 1 and Cherry record 2; Banana is not among them.
class Navigation : public ThemeFixture {
protected:
    void SetUp() override {
        ThemeFixture::SetUp();
        // A search result of two themes, as the abstract search leaves it.
        ThemeStore& store = rig.store;
        ASSERT_TRUE(store.search(
            "Select * from THEMES where (Commentaires Like '*fruit*') Order by Fichier"));
        rig.searchPanel.showResult(store.result());
        rig.selection().showCurrentRecord();
    }
};

TEST_F(Navigation, ArrowsWalkTheResultAndStopSilentlyAtBothEnds) {
    ThemeRig& w = rig;
    // Cleared first, so that an arrow with nowhere to go can be seen to say nothing.
    rig.status.say({});
    w.Arrière->click();
    EXPECT_EQ(w.Liste->text(), "Apple");
    EXPECT_EQ(barre(), "");
    w.Avant->click();
    EXPECT_EQ(w.NbreRep->text(), " 2 / 2");
    EXPECT_EQ(w.Liste->text(), "Cherry");
    EXPECT_EQ(w.Editor->toPlainText(), "cherry note");
    EXPECT_EQ(w.Détails->toPlainText(), "red fruit, stone");
    EXPECT_EQ(w.Vocal->text(), "Vocal comment available");
    // The index counts in the whole list, not in the result: record 2 of 2 is entry 2, because
    // Banana at 1 was passed over.
    EXPECT_EQ(rig.current.index(), 2);
    w.Avant->click();
    EXPECT_EQ(w.Liste->text(), "Cherry");
    EXPECT_EQ(w.NbreRep->text(), " 2 / 2");
    w.Arrière->click();
    EXPECT_EQ(w.NbreRep->text(), " 1 / 2");
    EXPECT_EQ(w.Liste->text(), "Apple");
}

TEST_F(Navigation, MovingOnWritesTheNoteOfTheThemeLeft) {
    EditorControl& e = *rig.Editor;
    e.appendPlainText("edited");
    leave(&e); // the click on the arrow takes the focus first
    rig.Avant->click();
    EXPECT_TRUE(data.read("nt1.bnt").contains("edited"));
    // The edit must not follow the user to the next theme: Cherry's file keeps its own text.
    EXPECT_EQ(data.read("nt3.bnt"), "cherry note");
}

TEST_F(Selection, ANoteThatCannotBeWrittenIsReportedKeptAndWrittenNextTime) {
    enter("Apple");
    EditorControl& e = *rig.Editor;
    e.appendPlainText("more");
    // Makes the next file call fail; 0, further down, lets them all through again.
    sys.failCall(1);
    leave(&e);
    EXPECT_EQ(barre(), "The note could not be saved!");
    EXPECT_EQ(data.read("nt1.bnt"), "apple note");
    // The note has to stay modified after the failure. Leaving an unmodified note writes nothing,
    // so otherwise the second attempt would silently lose the text.
    EXPECT_TRUE(e.note().isModified());
    sys.failCall(0);
    leave(&e);
    EXPECT_EQ(barre(), "Note saved.");
    EXPECT_EQ(data.read("nt1.bnt"), "apple note\nmore");
}

TEST_F(Selection, ANoteTooLargeToShowIsNamedAndLeftAsItIs) {
    // A single line one byte over the limit, with no line break to divide it.
    const QByteArray huge(NoteDocument::maxLineBytes + 1, 'x');
    data.write("nt1.bnt", huge);
    enter("Apple");
    EXPECT_EQ(barre(), data.path("nt1.bnt") + " is too large to be shown; it is left as it is.");
    EditorControl& e = *rig.Editor;
    // Greyed, not waiting for typing: nothing typed there could be kept.
    EXPECT_FALSE(e.isEnabled());
    EXPECT_TRUE(e.isVisible());
    QTest::keyClicks(&e, "typed");
    leave(&e);
    // Neither the keys nor the loss of focus may touch the file: saving what the editor holds
    // would destroy a note it never showed.
    EXPECT_EQ(data.read("nt1.bnt"), huge);
}

} // namespace
} // namespace qb::test
