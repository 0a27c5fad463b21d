/*
 * Exercises a DataSource and the Recordset it fills, on a real database file made afresh for each
 * test. The usual path is to set the database name and record source, call refresh(), then move
 * through the rows and change them with addNew() or edit(), setField() and update(). What reached
 * the file is read back over a separate connection, so a value still pending in the recordset
 * cannot pass for a stored one. Failures must leave the set empty with an error text.
 */
#include "platform/storage/DataSource.h"
#include "tests/support/TemplateDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

// The record query and count query of an abstract search for the given six terms, as the
// program writes them.
QString condition(const QStringList& terms) {
    QStringList clauses;
    for (const QString& term : terms) {
        clauses << "(Commentaires Like '*" + term + "*')";
    }
    return clauses.join(" And ");
}

class RecordsetTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qb::test::writeTemplateDatabase(path));
        Database db;
        ASSERT_TRUE(db.open(path));
        // Cherry's Commentaires is NULL while Date's is an empty string. The searches with empty
        // terms depend on that difference.
        const QList<QVariantList> themes = {{"Apple", "a red car", 1},
                                            {"Banana", "yellow CAR, red", 2},
                                            {"Cherry", QVariant(), 3},
                                            {"Date", "", 4},
                                            {"Elder", "blue car", 5}};
        for (const QVariantList& theme : themes) {
            ASSERT_TRUE(db.change(
                "INSERT INTO main.THEMES (Id, Commentaires, Fichier) VALUES (?, ?, ?)", theme));
        }
        source.setDatabaseName(path);
    }

    // The result is returned as well as expected, so that a caller can stop with ASSERT_TRUE
    // before touching rows that were never read.
    bool select(const QString& recordSource) {
        source.setRecordSource(recordSource);
        const bool done = source.refresh();
        EXPECT_TRUE(done) << source.lastError().toStdString();
        return done;
    }

    // The Id of every row from the current one to the end.
    QStringList walk() {
        // Walking leaves the set past its last row, so a second walk without a new select or a
        // move back finds nothing.
        QStringList found;
        while (!rows().eof()) {
            found << rows().field("Id").toString();
            rows().moveNext();
        }
        return found;
    }

    // Reads back from the file with a connection of its own.
    QVariant stored(const QString& sql) {
        Database reader;
        EXPECT_TRUE(reader.open(path));
        // A query that fails gives "<error>", which keeps it apart from a NULL, read as an invalid
        // QVariant.
        return reader.value(sql).value_or(QVariant("<error>"));
    }

    Recordset& rows() { return source.recordset(); }

    QTemporaryDir dir;
    QString path = dir.filePath("F.mdb");
    DataSource source;
};

TEST_F(RecordsetTest, SearchQueriesAsTheProgramSendsThem) {
    const QString terms = condition({"car", "red", "", "", "", ""});
    ASSERT_TRUE(select("Select * from THEMES where " + terms));
    // Both terms must occur, in either order and letter case. Elder has "car" but not "red", and
    // the four empty terms become '**', which lets every value through.
    EXPECT_EQ(walk(), QStringList({"Apple", "Banana"}));

    DataSource count;
    count.setDatabaseName(path);
    count.setRecordSource("Select Count(*) from THEMES where" + terms);
    ASSERT_TRUE(count.refresh()) << count.lastError().toStdString();
    EXPECT_EQ(count.recordset().field(0).toInt(), 2);
    // A count belongs to no row of the table, so there is nothing to edit.
    EXPECT_FALSE(count.recordset().edit());

    // Empty terms find every abstract that holds a value, even an empty one.
    count.setRecordSource("Select Count(*) from THEMES where" + condition(QStringList(6, "")));
    ASSERT_TRUE(count.refresh());
    // Five rows less Cherry, because Like on a NULL is not true even for '**'.
    EXPECT_EQ(count.recordset().field(0).toInt(), 4);
}

TEST_F(RecordsetTest, SelectByWordingIgnoresCaseAndTakesQuotes) {
    ASSERT_TRUE(select("THEMES"));
    ASSERT_TRUE(rows().addNew());
    rows().setField("Id", "It's");
    rows().setField("Fichier", 6);
    ASSERT_TRUE(rows().update());

    // The doubled quote stands for one quote inside the SQL text, so this looks for IT'S and finds
    // It's.
    ASSERT_TRUE(select("Select * from THEMES where Id = 'IT''S'"));
    EXPECT_EQ(walk(), QStringList{"It's"});
    ASSERT_TRUE(select("Select * from THEMES where Id = 'banana'"));
    EXPECT_EQ(rows().field("Fichier").toInt(), 2);
}

TEST_F(RecordsetTest, EmptyResultIsAtBothEndsWithNoCurrentRow) {
    ASSERT_TRUE(select("Select * from THEMES where Id = 'Nothing'"));
    EXPECT_TRUE(rows().bof());
    EXPECT_TRUE(rows().eof());
    EXPECT_FALSE(rows().moveNext());
    EXPECT_FALSE(rows().movePrevious());
    EXPECT_FALSE(rows().field("Id").isValid());
    EXPECT_FALSE(rows().edit());
    EXPECT_FALSE(rows().deleteCurrent());
}

TEST_F(RecordsetTest, MovesThroughTheRowsAndPastBothEnds) {
    ASSERT_TRUE(select("Select * from THEMES where Commentaires Like '*car*'"));
    EXPECT_FALSE(rows().bof());
    EXPECT_EQ(rows().field("Id"), "Apple");

    // The position before the first row is a place of its own: the first step back succeeds and
    // has no current row, and only the second one fails. The end of the set works the same way.
    ASSERT_TRUE(rows().movePrevious());
    EXPECT_TRUE(rows().bof());
    EXPECT_FALSE(rows().eof());
    EXPECT_FALSE(rows().field("Id").isValid());
    EXPECT_FALSE(rows().movePrevious());
    ASSERT_TRUE(rows().moveNext());
    EXPECT_EQ(rows().field("Id"), "Apple");

    // The walk starts at Apple because the step forward above returned to the first row.
    EXPECT_EQ(walk(), QStringList({"Apple", "Banana", "Elder"}));
    EXPECT_TRUE(rows().eof());
    EXPECT_FALSE(rows().bof());
    EXPECT_FALSE(rows().moveNext());
    ASSERT_TRUE(rows().movePrevious());
    EXPECT_EQ(rows().field("Id"), "Elder");
}

TEST_F(RecordsetTest, AddEditAndDeleteLandInTheFile) {
    ASSERT_TRUE(select("THEMES"));
    ASSERT_TRUE(rows().addNew());
    ASSERT_TRUE(rows().setField("Id", "Fig"));
    ASSERT_TRUE(rows().setField("Fichier", 6));
    ASSERT_TRUE(rows().update()) << rows().lastError().toStdString();
    // After update() the added row is the current one, so it can be edited at once without being
    // searched for.
    EXPECT_EQ(rows().field("Id"), "Fig");
    EXPECT_EQ(stored("Select Fichier from THEMES where Id = 'Fig'"), 6);
    // A field not set before update() is stored as NULL, not as an empty text.
    EXPECT_FALSE(stored("Select Commentaires from THEMES where Id = 'Fig'").isValid());

    ASSERT_TRUE(rows().edit());
    rows().setField("Id", "Fig tree");
    ASSERT_TRUE(rows().update());
    EXPECT_EQ(stored("Select Fichier from THEMES where Id = 'Fig tree'"), 6);

    // The new row stands last in the set, so one step leads past the end and one step back returns
    // to it.
    ASSERT_TRUE(rows().moveNext());
    EXPECT_TRUE(rows().eof());
    ASSERT_TRUE(rows().movePrevious());
    EXPECT_EQ(rows().field("Id"), "Fig tree");

    ASSERT_TRUE(select("Select * from THEMES where Commentaires Like '*car*'"));
    ASSERT_TRUE(rows().moveNext());
    ASSERT_TRUE(rows().deleteCurrent());
    // Deleting Banana makes the row after it current. Deleting Elder, the last one, leaves the set
    // at its end, and stepping back skips both deleted rows to Apple.
    EXPECT_EQ(rows().field("Id"), "Elder");
    ASSERT_TRUE(rows().deleteCurrent());
    EXPECT_TRUE(rows().eof());
    ASSERT_TRUE(rows().movePrevious());
    EXPECT_EQ(rows().field("Id"), "Apple");
    // Five rows at the start, one added and two deleted.
    EXPECT_EQ(stored("Select Count(*) from THEMES"), 4);
    EXPECT_EQ(stored("Select Count(*) from THEMES where Id = 'Banana' Or Id = 'Elder'"), 0);
}

TEST_F(RecordsetTest, ChangesLeaveFurtherColumnsUntouchedAndDropWhenNotWritten) {
    {
        Database db;
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(db.change("ALTER TABLE main.THEMES ADD COLUMN Extra TEXT DEFAULT 'kept'"));
    }
    ASSERT_TRUE(select("Select * from THEMES where Id = 'Apple'"));
    ASSERT_TRUE(rows().edit());
    rows().setField("Commentaires", "green");
    ASSERT_TRUE(rows().update());
    // In SQL, || gives NULL if either side is NULL, so this one value shows that the update
    // changed Commentaires and left Extra alone.
    EXPECT_EQ(stored("Select Extra || Commentaires from THEMES where Id = 'Apple'"), "keptgreen");

    ASSERT_TRUE(rows().edit());
    rows().setField("Commentaires", "dropped");
    EXPECT_EQ(rows().field("Commentaires"), "dropped");
    // The edit is still open here. The refresh discards it, and the file keeps the value of the
    // last update().
    ASSERT_TRUE(select("THEMES"));
    EXPECT_EQ(stored("Select Commentaires from THEMES where Id = 'Apple'"), "green");
}

TEST_F(RecordsetTest, FailuresAreReportedAndLeaveAnEmptySet) {
    ASSERT_TRUE(select("THEMES"));
    source.setRecordSource("Select * from NOTHERE where Id = 'x'");
    EXPECT_FALSE(source.refresh());
    EXPECT_TRUE(source.lastError().contains("NOTHERE"));
    // The rows of the earlier successful select must be gone too, or a caller would go on working
    // with results of another query.
    EXPECT_TRUE(rows().bof() && rows().eof());

    const QString missing = dir.filePath("G.mdb");
    source.setDatabaseName(missing);
    source.setRecordSource("THEMES");
    EXPECT_FALSE(source.refresh());
    EXPECT_FALSE(source.lastError().isEmpty());
    EXPECT_FALSE(source.isDatabaseOpen());
    EXPECT_TRUE(rows().bof() && rows().eof());
    // Opening must not create the file, although SQLite does so by default.
    EXPECT_FALSE(QFile::exists(missing));

    DataSource disabled;
    disabled.setDatabaseName(path);
    disabled.setRecordSource("THEMES");
    disabled.setEnabled(false);
    EXPECT_FALSE(disabled.refresh());
    disabled.setEnabled(true);
    EXPECT_TRUE(disabled.refresh());
}

TEST_F(RecordsetTest, AnotherDatabaseNameIsOpenedAtTheNextRefreshAndCloseEmpties) {
    ASSERT_TRUE(select("THEMES"));
    const QString other = dir.filePath("G.mdb");
    ASSERT_TRUE(qb::test::writeTemplateDatabase(other));
    source.setDatabaseName(other);
    ASSERT_TRUE(select("THEMES"));
    // The new name took effect only with the refresh. The second file is a bare template without
    // themes, so an empty set shows that the rows no longer come from the first.
    EXPECT_TRUE(rows().bof() && rows().eof());

    source.closeDatabase();
    EXPECT_FALSE(source.isDatabaseOpen());
    EXPECT_TRUE(rows().bof() && rows().eof());
    EXPECT_FALSE(rows().addNew());
    ASSERT_TRUE(QFile::remove(other));
    // After closeDatabase() a refresh opens the file again, and it fails here because the file has
    // been removed.
    EXPECT_FALSE(source.refresh());
}

} // namespace
} // namespace qb
