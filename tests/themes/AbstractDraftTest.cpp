#include "platform/storage/Database.h"
#include "tests/themes/ThemeFixture.h"
#include "themes/CurrentTheme.h"
#include "themes/NoteSaving.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"

#include <QSignalSpy>

namespace qb::test {
namespace {

// The abstract typed in Détails is a draft of the current theme: written at once when Détails
// loses the focus, and otherwise when its theme is left, with no message unless that fails.
class AbstractDraft : public ThemeFixture {
protected:
    // What the user does: select everything in the box and type over it, the focus staying there.
    void typeOver(const QString& text) {
        rig.Détails->selectAll();
        QTest::keyClicks(rig.Détails, text);
    }
    QVariant stored(const QString& wording) {
        Database reader;
        EXPECT_TRUE(reader.open(data.path("notes.mdb")));
        return reader.value("Select Commentaires from THEMES where Id = ?", {wording})
            .value_or(QVariant("<error>"));
    }
    CurrentTheme& current() { return rig.current; }
};

TEST_F(AbstractDraft, EveryChangeIsToldAndTheDraftIsWrittenWhenAnotherThemeBecomesCurrent) {
    enter("Apple");
    EXPECT_EQ(current().abstract(), "green or red fruit");
    EXPECT_FALSE(current().isAbstractModified());
    QSignalSpy changes(&current(), &CurrentTheme::abstractChanged);
    typeOver("new");
    ASSERT_EQ(changes.count(), 3); // one a letter, the first one replacing the selection
    EXPECT_EQ(changes.at(0).at(0).toString(), "n");
    EXPECT_EQ(changes.last().at(0).toString(), "new");
    EXPECT_TRUE(current().isAbstractModified());
    rig.status.say({});

    enter("Banana");
    EXPECT_EQ(stored("Apple"), "new");
    EXPECT_EQ(barre(), "");
    EXPECT_EQ(rig.Détails->toPlainText(), "");
    EXPECT_EQ(current().abstract(), "");
    EXPECT_FALSE(current().isAbstractModified());
    EXPECT_EQ(changes.last().at(0).toString(), "");
    // An abstract left unchanged writes nothing: Banana's holds no value still.
    enter("Cherry");
    EXPECT_FALSE(stored("Banana").isValid());
    EXPECT_EQ(rig.Détails->toPlainText(), "red fruit, stone");
}

TEST_F(AbstractDraft, IsWrittenWhenTheArrowsLeaveItsThemeAndWhenTheFolderIsClosed) {
    ThemeStore& store = rig.store;
    ASSERT_TRUE(
        store.search("Select * from THEMES where (Commentaires Like '*fruit*') Order by Fichier"));
    rig.searchPanel.showResult(store.result());
    rig.selection().showCurrentRecord();
    typeOver("first");
    rig.Avant->click();
    EXPECT_EQ(stored("Apple"), "first");
    EXPECT_EQ(rig.Détails->toPlainText(), "red fruit, stone");
    typeOver("second");
    rig.Arrière->click();
    EXPECT_EQ(stored("Cherry"), "second");
    EXPECT_EQ(rig.Détails->toPlainText(), "first");

    typeOver("on close");
    store.closeDatabase();
    EXPECT_EQ(stored("Apple"), "on close");
}

TEST_F(AbstractDraft, GoesWithTheNewWordingInTheSameWrite) {
    enter("Apple");
    typeOver("edited");
    typeWording("Apricot");
    rig.Modifier->click();
    EXPECT_EQ(barre(), ThemeEditing::modified);
    EXPECT_EQ(stored("Apricot"), "edited");
    EXPECT_FALSE(current().isAbstractModified());
    EXPECT_EQ(rig.Détails->toPlainText(), "edited");
}

TEST_F(AbstractDraft, IsWrittenForItsThemeBeforeANewThemeIsAdded) {
    enter("Apple");
    typeOver("before");
    typeWording("Fig");
    rig.Ajouter->click();
    EXPECT_EQ(barre(), ThemeEditing::saved);
    EXPECT_EQ(stored("Apple"), "before");
    EXPECT_FALSE(stored("Fig").isValid());
    EXPECT_EQ(rig.Détails->toPlainText(), "");
    EXPECT_FALSE(current().isAbstractModified());
}

// A draft that cannot be written as its theme is left is told; the theme shown next replaces it.
TEST_F(AbstractDraft, AFailedWriteOnLeavingIsTold) {
    enter("Banana");
    Database other;
    ASSERT_TRUE(other.open(data.path("notes.mdb")));
    ASSERT_TRUE(other.change("CREATE TRIGGER main.full BEFORE UPDATE ON THEMES "
                             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    typeOver("lost");
    enter("Cherry");
    EXPECT_EQ(barre(), NoteSaving::abstractNotSaved);
    EXPECT_FALSE(other.value("Select Commentaires from THEMES where Fichier = 2")->isValid());
    EXPECT_EQ(rig.Détails->toPlainText(), "red fruit, stone");
    EXPECT_FALSE(current().isAbstractModified());
}

} // namespace
} // namespace qb::test
