/*
 * Drives a text box bound to one database column through typing, row moves, refreshes and closes,
 * and checks what reaches the file. The fixture builds a fresh three-row database per test, opens
 * it through a data source and binds the box to Commentaires. Typed text stays pending in the box
 * until the source moves, refreshes, updates or closes, or saveNow is called. Results are read
 * back over a separate connection, so a test sees what was really stored and not what the
 * recordset remembers.
 */
#include "platform/widgets/BoundText.h"
#include "platform/storage/DataSource.h"
#include "tests/support/TemplateDatabase.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

class BoundTextTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qb::test::writeTemplateDatabase(path));
        Database db;
        ASSERT_TRUE(db.open(path));
        // Banana's NULL sits between two filled rows, so one step in either direction crosses from
        // text to NULL.
        for (const QVariantList& theme : QList<QVariantList>{
                 {"Apple", "first", 1}, {"Banana", QVariant(), 2}, {"Cherry", "third", 3}}) {
            ASSERT_TRUE(db.change(
                "INSERT INTO main.THEMES (Id, Commentaires, Fichier) VALUES (?, ?, ?)", theme));
        }
        source.setDatabaseName(path);
        source.setRecordSource("THEMES");
        ASSERT_TRUE(source.refresh());
        box.bind(source, "Commentaires");
    }

    // What the user does: select everything in the box and type over it.
    void typeOver(const QString& text) {
        // Selecting first makes the keystrokes replace the shown text; otherwise they would be
        // inserted into it.
        box.selectAll();
        QTest::keyClicks(&box, text);
    }

    // Three outcomes stay apart: a text, an invalid QVariant for a stored NULL, and "<error>" when
    // the query yields no value.
    QVariant stored(const QString& id) {
        Database reader;
        EXPECT_TRUE(reader.open(path));
        return reader.value("Select Commentaires from THEMES where Id = ?", {id})
            .value_or(QVariant("<error>"));
    }

    Recordset& rows() { return source.recordset(); }

    QTemporaryDir dir;
    // Initialised from dir, so dir must stay declared above it. Likewise box comes after source
    // and is therefore destroyed before it.
    QString path = dir.filePath("F.mdb");
    DataSource source;
    BoundText box;
};

TEST_F(BoundTextTest, ShowsTheCurrentRowNullAsEmptyAlsoWhenDisabled) {
    EXPECT_EQ(box.toPlainText(), "first");
    EXPECT_FALSE(box.isChanged());
    box.setEnabled(false);
    rows().moveNext();
    EXPECT_EQ(box.toPlainText(), "");
    rows().moveNext();
    EXPECT_EQ(box.toPlainText(), "third");
    // The third step runs past Cherry, the last row, and the box must go empty instead of keeping
    // "third".
    rows().moveNext();
    EXPECT_EQ(box.toPlainText(), "");
    EXPECT_FALSE(box.isChanged());
}

TEST_F(BoundTextTest, TypedTextIsWrittenToTheRowItWasTypedForWhenMoving) {
    typeOver("new abstract");
    EXPECT_TRUE(box.isChanged());
    // The move has to write to Apple before Banana becomes current; the box then shows Banana's
    // NULL as empty.
    ASSERT_TRUE(rows().moveNext());
    EXPECT_EQ(stored("Apple"), "new abstract");
    EXPECT_EQ(box.toPlainText(), "");
    EXPECT_FALSE(box.isChanged());

    // An unchanged box writes nothing: the NULL stays NULL.
    ASSERT_TRUE(rows().moveNext());
    // Writing back the empty text would store a valid empty string, and a failed read would give
    // "<error>", so only a real NULL passes.
    EXPECT_FALSE(stored("Banana").isValid());

    typeOver("back");
    ASSERT_TRUE(rows().movePrevious());
    EXPECT_EQ(stored("Cherry"), "back");
}

TEST_F(BoundTextTest, TypedTextIsWrittenOnRefreshAndOnClose) {
    typeOver("before refresh");
    // The new source holds Cherry alone, so the pending text must be written to Apple before the
    // old rows are given up.
    source.setRecordSource("Select * from THEMES where Id = 'Cherry'");
    ASSERT_TRUE(source.refresh());
    EXPECT_EQ(stored("Apple"), "before refresh");
    EXPECT_EQ(box.toPlainText(), "third");

    typeOver("before close");
    source.closeDatabase();
    EXPECT_EQ(stored("Cherry"), "before close");
    EXPECT_EQ(box.toPlainText(), "");
}

TEST_F(BoundTextTest, TypedTextGoesWithTheRowWhenTheRowIsWritten) {
    typeOver("edited");
    // The typed text joins the same update that renames the row, so it is found under Apricot.
    ASSERT_TRUE(rows().edit());
    rows().setField("Id", "Apricot");
    ASSERT_TRUE(rows().update());
    EXPECT_EQ(stored("Apricot"), "edited");
    EXPECT_FALSE(box.isChanged());

    ASSERT_TRUE(rows().addNew());
    EXPECT_EQ(box.toPlainText(), "");
    typeOver("new one");
    rows().setField("Id", "Date");
    rows().setField("Fichier", 4);
    ASSERT_TRUE(rows().update());
    EXPECT_EQ(stored("Date"), "new one");
    // Text typed after addNew belongs to the new record; the row that was current before must keep
    // its own.
    EXPECT_EQ(stored("Apricot"), "edited");
}

TEST_F(BoundTextTest, SaveNowWritesOnlyAChangedText) {
    using Saved = BoundText::Saved;
    EXPECT_EQ(box.saveNow(), Saved::Nothing);
    typeOver("saved");
    EXPECT_EQ(box.saveNow(), Saved::Written);
    EXPECT_EQ(stored("Apple"), "saved");
    EXPECT_FALSE(box.isChanged());
    EXPECT_EQ(box.saveNow(), Saved::Nothing);

    // With no current row there is nowhere to write.
    rows().movePrevious();
    typeOver("lost");
    // The text is pending, but the position is before the first row, which counts as Nothing and
    // not as Failed.
    EXPECT_EQ(box.saveNow(), Saved::Nothing);
}

// A write the engine refuses is told apart from a text with nothing to write: the text stays as
// typed and changed, and the next save writes it.
TEST_F(BoundTextTest, AFailedWriteKeepsTheTextForTheNextSave) {
    using Saved = BoundText::Saved;
    Database other;
    ASSERT_TRUE(other.open(path));
    // The trigger aborts each update of a THEMES row while reads still work, so stored() can show
    // that the old text survived.
    ASSERT_TRUE(other.change("CREATE TRIGGER main.full BEFORE UPDATE ON THEMES "
                             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    typeOver("kept");
    EXPECT_EQ(box.saveNow(), Saved::Failed);
    EXPECT_EQ(box.toPlainText(), "kept");
    EXPECT_TRUE(box.isChanged());
    EXPECT_NE(stored("Apple"), "kept");

    // Nothing is retyped after the trigger goes: the second save must use the text the box kept.
    ASSERT_TRUE(other.change("DROP TRIGGER full"));
    EXPECT_EQ(box.saveNow(), Saved::Written);
    EXPECT_EQ(stored("Apple"), "kept");
    EXPECT_FALSE(box.isChanged());
}

TEST_F(BoundTextTest, LostFocusOnlyWhenTheFocusGoesToAnotherControl) {
    QSignalSpy lost(&box, &BoundText::lostFocus);
    QFocusEvent toWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // sendEvent delivers the event before it returns, so the spy's count can be checked without
    // running an event loop.
    QCoreApplication::sendEvent(&box, &toWindow);
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&box, &toMenu);
    EXPECT_EQ(lost.count(), 0);
    QFocusEvent toControl(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&box, &toControl);
    EXPECT_EQ(lost.count(), 1);
}

} // namespace
} // namespace qb
