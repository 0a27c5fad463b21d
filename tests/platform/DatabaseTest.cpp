/*
 * Runs the SQLite wrapper against a real database file in a temporary directory. The fixture
 * writes a template file and opens it before the test body; rows go in through change() and come
 * back through select(), scan() or value(), where an empty result or false means failure and
 * lastError() tells why. A second Database on the same path plays another reader or writer, and so
 * shows what reached the file rather than what one connection believes. The commit test puts
 * failing system calls and a VFS beneath the connection before opening it.
 */
#include "platform/storage/Database.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/TemplateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>

namespace qb {
namespace {

class DatabaseTest : public testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests can count on an open
    // database.
    void SetUp() override {
        ASSERT_TRUE(qb::test::writeTemplateDatabase(path));
        ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();
    }

    // ASSERT_TRUE leaves this helper, not its caller: after a failed insert the test is marked
    // failed but goes on. An invalid QVariant as the abstract stores NULL, which the Like test
    // tells apart from an empty string.
    void addTheme(const QString& id, const QVariant& abstract, int note) {
        ASSERT_TRUE(
            db.change("INSERT INTO main.THEMES (Id, Commentaires, Fichier) VALUES (?, ?, ?)",
                      {id, abstract, note}))
            << db.lastError().toStdString();
    }

    // Reads column 1 because Select * gives the rowid first and Id second. A query that names its
    // own columns must have the wanted one second.
    QStringList ids(const QString& sql, const QVariantList& parameters = {}) {
        QStringList found;
        EXPECT_TRUE(db.select(sql, parameters, [&](const Database::Row& row) {
            found << row.value(1).toString();
        })) << db.lastError().toStdString();
        return found;
    }

    // The order of these members matters: path is made from dir, and db, declared last, is
    // destroyed before the directory is removed.
    QTemporaryDir dir;
    QString path = dir.filePath("F.mdb");
    Database db;
};

TEST_F(DatabaseTest, TemplateIsAPlainEmptyThemesTableAndLeavesNothingElse) {
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"F.mdb"});
    EXPECT_EQ(db.value("SELECT sql FROM sqlite_schema WHERE name = 'THEMES'"),
              QVariant("CREATE TABLE THEMES (Id TEXT, Commentaires TEXT, Fichier INTEGER)"));
    EXPECT_EQ(db.value("Select Count(*) from THEMES"), QVariant(0));
    // In this mode a commit ends by deleting the journal, which is why other tests look for the
    // "-journal" file to tell whether a transaction is still open.
    EXPECT_EQ(db.value("PRAGMA journal_mode"), QVariant("delete"));
    EXPECT_EQ(db.value("PRAGMA synchronous"), QVariant(3)); // EXTRA
}

TEST_F(DatabaseTest, MissingOrDamagedFileIsAnErrorAndNothingIsCreated) {
    Database other;
    const QString missing = dir.filePath("G.mdb");
    // SQLite's plain open call creates a missing file, so a wrong path would otherwise give a new,
    // empty database instead of an error.
    EXPECT_FALSE(other.open(missing));
    EXPECT_FALSE(other.lastError().isEmpty());
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(QFile::exists(missing));

    const QString junk = dir.filePath("junk.mdb");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // SQLite does not look at a file's content until it first reads it, so open() has to read
    // something for this junk to be reported there.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_FALSE(other.open(junk));
    EXPECT_FALSE(other.lastError().isEmpty());
    // Even a query that needs no table fails after a failed open.
    EXPECT_FALSE(other.value("Select 1"));
}

TEST_F(DatabaseTest, IdEqualsIgnoresLetterCaseButNotAccents) {
    addTheme("ABC", "", 1);
    addTheme("Ábc", "", 2);
    addTheme("a×", "", 3);
    EXPECT_EQ(ids("Select * from THEMES where Id = 'abc'"), QStringList{"ABC"});
    EXPECT_EQ(ids("Select * from THEMES where Id = 'ábc'"), QStringList{"Ábc"});
    EXPECT_EQ(ids("Select * from THEMES where 'ÁBC' = Id"), QStringList{"Ábc"});
    EXPECT_EQ(ids("Select * from THEMES where Id = 'A×'"), QStringList{"a×"});
    // × and ÷ are 32 code points apart (U+00D7 and U+00F7), just as É and é are, but they are not
    // two cases of one letter. Folding that simply added 32 across that range would wrongly match
    // them.
    EXPECT_EQ(ids("Select * from THEMES where Id = 'a÷'"), QStringList{});
    EXPECT_EQ(ids("Select * from THEMES where Id = ?", {"aBc"}), QStringList{"ABC"});
}

// The database orders wordings as the theme list does: accented letters beside their plain
// ones, letter case aside.
TEST_F(DatabaseTest, IdOrdersAccentedWordingsBesideTheirLetters) {
    const QStringList shuffled = {QString::fromUtf8("Zèbre"),
                                  "ecole",
                                  QString::fromUtf8("éléphant"),
                                  "Ferme",
                                  QString::fromUtf8("École"),
                                  "apple",
                                  "Ecoles"};
    for (int i = 0; i < shuffled.size(); ++i) {
        addTheme(shuffled[i], {}, i + 1);
    }
    // The accent counts only where the letters are equal: École follows ecole but precedes Ecoles,
    // whose extra letter weighs more. By code point, École and éléphant would come after Zèbre.
    EXPECT_EQ(ids("Select * from THEMES order by Id"),
              QStringList({"apple", "ecole", QString::fromUtf8("École"), "Ecoles",
                           QString::fromUtf8("éléphant"), "Ferme", QString::fromUtf8("Zèbre")}));
    // The five are apple, ecole, École, Ecoles and éléphant; Ferme is longer than 'f' and so sorts
    // after it.
    EXPECT_EQ(ids("Select * from THEMES where Id < 'f' order by Id").size(), 5);
    // Sorting side by side does not make wordings equal: ÉCOLE finds École by letter case, but not
    // the unaccented ecole.
    EXPECT_EQ(ids("Select * from THEMES where Id = ?", {QString::fromUtf8("ÉCOLE")}),
              QStringList{QString::fromUtf8("École")});
}

TEST_F(DatabaseTest, QuotedWordingIsOneLiteral) {
    EXPECT_EQ(sqlQuote("It's"), "'It''s'");
    // Each of the two quotes is doubled, which makes four, and the enclosing pair makes six.
    EXPECT_EQ(sqlQuote("''"), "''''''");
    EXPECT_EQ(sqlQuote(""), "''");
    addTheme("It's", "", 1);
    addTheme("Other", "", 2);
    EXPECT_EQ(ids("Select * from THEMES where Id = 'It''s'"), QStringList{"It's"});
    EXPECT_EQ(ids("Select * from THEMES where Id = " + sqlQuote("IT'S")), QStringList{"It's"});
    // With its inner quotes doubled, the text is one wording that no row has. With bare quotes put
    // around it, the Or would hold for both rows.
    EXPECT_EQ(ids("Select * from THEMES where Id = " + sqlQuote("x' Or 'a' = 'a")), QStringList{});
}

TEST_F(DatabaseTest, LikeFollowsTheProgramsPatternsAndNeverMatchesNull) {
    addTheme("Stored", "Red car", 1);
    addTheme("Empty", "", 2);
    addTheme("None", QVariant(), 3);
    // A star also matches nothing at all, so the empty abstract is found. NULL compared with a
    // pattern gives NULL, which is not true, so None is missing here and from the Not Like below
    // as well.
    EXPECT_EQ(ids("Select * from THEMES where Commentaires Like '**'"),
              QStringList({"Stored", "Empty"}));
    EXPECT_EQ(ids("Select * from THEMES where Commentaires Like '*CAR*'"), QStringList{"Stored"});
    // The wildcards of standard SQL, % and _, are ordinary characters here, and the stored text
    // has neither.
    EXPECT_EQ(ids("Select * from THEMES where Commentaires Like 'red%'"), QStringList{});
    EXPECT_EQ(ids("Select * from THEMES where Commentaires Like 'r_d car'"), QStringList{});
    // The range p to s takes the R whatever its case, and ? stands for exactly one character, the
    // a of car.
    EXPECT_EQ(ids("Select * from THEMES where Commentaires Like '[p-s]ed c?r'"),
              QStringList{"Stored"});
    // The escape makes the R after it a literal, which it was anyway, and leaves the star a
    // wildcard.
    EXPECT_EQ(ids("Select * from THEMES where Commentaires Like '!R*' ESCAPE '!'"),
              QStringList{"Stored"});
    EXPECT_EQ(ids("Select * from THEMES where Commentaires Not Like '*car*'"),
              QStringList{"Empty"});
}

// A scan reads the file through a map made at the first scan: what is written after it, by this
// connection or another one, and the pages the file grows by, are read as they now are.
TEST_F(DatabaseTest, AScanReadsEveryChangeMadeAfterTheFirstScan) {
    addTheme("Kept", "red car", 1);
    addTheme("Renamed", "red bike", 2);
    addTheme("Deleted", "red boat", 3);
    const auto scan = [this](const QString& sql) {
        QStringList found;
        EXPECT_TRUE(db.scan(sql, {}, [&](const Database::Row& row) {
            found << row.value(1).toString();
        })) << db.lastError().toStdString();
        return found;
    };
    const QString reds = "Select * from THEMES where Commentaires Like '*red*'";
    EXPECT_EQ(scan(reds), QStringList({"Kept", "Renamed", "Deleted"}));

    ASSERT_TRUE(db.change("UPDATE main.THEMES SET Id = 'Other name' WHERE Id = 'Renamed'"));
    ASSERT_TRUE(db.change("DELETE FROM main.THEMES WHERE Id = 'Deleted'"));
    const qint64 before = QFileInfo(path).size();
    // Each blue abstract is 300 bytes, so the rows add about 60,000 bytes. The last row alone says
    // red, so a scan that stopped at the file's earlier size would miss it.
    for (int i = 0; i < 200; ++i) {
        addTheme(QString("Grown %1").arg(i), QString(i == 199 ? "red " : "blue ").repeated(60), 9);
    }
    // Without this growth the final scan would not prove that new pages are read.
    ASSERT_GT(QFileInfo(path).size(), 4 * before);
    Database other;
    ASSERT_TRUE(other.open(path));
    // This row said blue until now, and the change comes from another connection, so db has made
    // no write of its own that could tell it.
    ASSERT_TRUE(
        other.change("UPDATE main.THEMES SET Commentaires = 'red van' WHERE Id = 'Grown 0'"));

    // The rows come in the order they were inserted: the renamed one keeps its place, since an
    // update of Id leaves the rowid alone.
    EXPECT_EQ(scan(reds), QStringList({"Kept", "Other name", "Grown 0", "Grown 199"}));
}

TEST_F(DatabaseTest, SelectAllGivesTheRowIdFirst) {
    addTheme("One", "", 1);
    QStringList columns;
    qlonglong rowId = 0;
    ASSERT_TRUE(db.select("Select * from THEMES", {}, [&](const Database::Row& row) {
        for (int i = 0; i < row.columnCount(); ++i) {
            columns << row.columnName(i);
        }
        rowId = row.value(0).toLongLong();
    }));
    // SQLite itself leaves an implicit rowid out of a star; here it is expected in front of the
    // table's three columns.
    EXPECT_EQ(columns, QStringList({"rowid", "Id", "Commentaires", "Fichier"}));
    EXPECT_EQ(rowId, db.lastInsertRowId());
}

TEST_F(DatabaseTest, RefusesASecondStatementAndReportsRejectedQueries) {
    addTheme("One", "", 1);
    EXPECT_FALSE(db.value("Select 1; Delete from THEMES"));
    EXPECT_FALSE(db.lastError().isEmpty());
    // The Delete stands first this time, so the text must be refused before its first statement
    // runs. The count of 1 at the end shows that neither Delete took place.
    EXPECT_FALSE(db.change("Delete from THEMES; Select 1"));
    EXPECT_FALSE(db.value("Select * from NOTHERE"));
    EXPECT_TRUE(db.lastError().contains("NOTHERE")) << db.lastError().toStdString();
    EXPECT_EQ(db.value("Select Count(*) from THEMES"), QVariant(1));
}

TEST_F(DatabaseTest, ChangesReachTheFileForEveryOtherReader) {
    addTheme("One", "abstract", 7);
    // Zero rows changed is a success with the value 0, not the empty result that stands for a
    // failure.
    EXPECT_EQ(db.change("UPDATE main.THEMES SET Fichier = 8 WHERE Id = 'nobody'"), 0);
    Database reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.value("Select Fichier from THEMES where Id = 'ONE'"), QVariant(7));
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

TEST_F(DatabaseTest, ATransactionLandsOnlyWhenCommitted) {
    addTheme("Kept", "", 1);
    // Opens a new connection for each count, because db would see its own uncommitted rows.
    const auto count = [this] {
        Database reader;
        EXPECT_TRUE(reader.open(path));
        return reader.value("Select Count(*) from THEMES")->toInt();
    };
    {
        Database::Transaction transaction(db);
        ASSERT_TRUE(transaction.began());
        addTheme("Two", "", 2);
        ASSERT_TRUE(db.change("DELETE FROM main.THEMES WHERE Id = 'Kept'"));
        // Inside the transaction the changes do not commit on their own.
        EXPECT_EQ(db.value("Select Count(*) from THEMES"), QVariant(1));
        EXPECT_TRUE(QFile::exists(path + "-journal"));
        // SQLite refuses a BEGIN inside a transaction, so the nested object has to say that it did
        // not begin.
        Database::Transaction nested(db);
        EXPECT_FALSE(nested.began());
    }
    // Leaving the block without commit() rolled both changes back: Two is gone and Kept is there
    // again.
    EXPECT_EQ(ids("Select * from THEMES"), QStringList{"Kept"});
    EXPECT_EQ(count(), 1);
    {
        Database::Transaction transaction(db);
        addTheme("Two", "", 2);
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    db.close();
    Database::Transaction closed(db);
    EXPECT_FALSE(closed.began());
    EXPECT_FALSE(closed.commit());
}

// Each query text is parsed once and kept; a kept query runs again with its own values, even
// inside itself, and holds no lock on the file while it waits.
TEST_F(DatabaseTest, AKeptQueryRunsAgainWithItsOwnValues) {
    addTheme("One", "", 1);
    addTheme("Two", "", 2);
    const QString query = "Select Id from THEMES where Fichier >= ?";
    QStringList pairs;
    // The outer run, with 1, gives One and Two; inside each, the inner run, with 2, gives Two. If
    // both shared one statement, the inner run would reset the outer one and replace its value.
    ASSERT_TRUE(db.select(query, {1}, [&](const Database::Row& outer) {
        db.select(query, {2}, [&](const Database::Row& inner) {
            pairs << outer.value(0).toString() + inner.value(0).toString();
        });
    }));
    EXPECT_EQ(pairs, QStringList({"OneTwo", "TwoTwo"}));
    // A missing value is an error; the value bound in an earlier run must not be used in its
    // place.
    EXPECT_FALSE(db.value(query, {}));
    EXPECT_EQ(db.value(query, {2}), QVariant("Two"));
    Database writer;
    ASSERT_TRUE(writer.open(path));
    // The delete needs the file to itself for its commit. A kept query of db that had not been
    // reset would still hold a read lock and make this fail.
    EXPECT_EQ(writer.change("DELETE FROM main.THEMES WHERE Id = 'Two'"), 1);
    // No row is a success holding an invalid QVariant, unlike the empty result given for the
    // missing value above.
    EXPECT_EQ(db.value(query, {2}), QVariant());
    // Prepared statements belong to their connection, so the same text has to be prepared anew
    // after the file is opened again.
    db.close();
    ASSERT_TRUE(db.open(path));
    EXPECT_EQ(db.value(query, {1}), QVariant("One"));
}

// A commit is done once the journal is deleted. A failure before that leaves the file as it was,
// for this connection and every other; a failure of the directory sync after it leaves the change
// made, and only the disk's confirmation is missing.
TEST_F(DatabaseTest, AChangeTakesPlaceExactlyWhenItsJournalWasDeleted) {
    using Call = FailingSysCalls::Call;
    const struct {
        Call call;
        int error;
        bool takesPlace;
    } cases[] = {
        {Call::DatabaseWrite, EIO, false},
        {Call::DatabaseWrite, ENOSPC, false},
        {Call::DatabaseSync, EIO, false},
        {Call::DatabaseSync, ENOSPC, false},
        {Call::DatabaseDelete, EIO, false},
        {Call::DatabaseDirectorySync, EIO, true},
        {Call::DatabaseDirectorySync, ENOSPC, true},
    };
    addTheme("Kept", "", 1);
    db.close();
    int note = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.call) << " " << c.error);
        // Declared so that destruction runs the other way round: the connection goes first, then
        // the VFS it works through, then the calls beneath.
        FailingSysCalls sys;
        FailingVfs engine(sys);
        Database failing;
        ASSERT_TRUE(failing.open(path));
        // A braced list is evaluated from left to right, so both values use the raised number:
        // New2 with 2 in the first case, up to New8 with 8 in the last.
        const QVariantList values{"New" + QString::number(++note), note};
        // Set only after the open, so that the failure meets the insert.
        sys.failFirst(c.call, c.error);
        const std::optional<int> changed =
            failing.change("INSERT INTO main.THEMES (Id, Fichier) VALUES (?, ?)", values);
        ASSERT_EQ(sys.failed(), c.call);
        EXPECT_EQ(changed.has_value(), c.takesPlace);
        // False means that the change was made but the disk did not confirm it. A change that
        // failed outright leaves this true.
        EXPECT_EQ(failing.lastChangeConfirmed(), !c.takesPlace);
        const QString count = "Select Count(*) from THEMES where Id = ?";
        const QVariant expected = c.takesPlace ? 1 : 0;
        EXPECT_EQ(failing.value(count, {values[0]}), expected);
        Database reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.value(count, {values[0]}), expected);
        EXPECT_EQ(reader.value("Select Count(*) from THEMES where Id = 'Kept'"), QVariant(1));
        // A journal left behind could be played back into the file by a later connection, undoing
        // what was just read.
        EXPECT_FALSE(QFile::exists(path + "-journal"));
        // The next change the disk confirms says so again.
        ASSERT_TRUE(failing.change("UPDATE main.THEMES SET Commentaires = 'x' WHERE Id = 'Kept'"));
        EXPECT_TRUE(failing.lastChangeConfirmed());
    }
}

// Every search asks with a text of its own; what the connection keeps of them stays bounded, and
// a query kept still runs with its own values afterwards.
TEST_F(DatabaseTest, TheQueriesKeptDoNotGrowWithDistinctTexts) {
    addTheme("One", "red car", 1);
    // The number becomes part of the query text instead of a bound value, so each search is a
    // different statement to keep. The one abstract has no digits, so none of the numbers finds
    // it.
    const QString search = "Select * from THEMES where (Commentaires Like '*%1*')";
    const auto distinctSearches = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            ASSERT_EQ(ids(search.arg(i)), QStringList());
        }
    };
    // The first hundred texts fill whatever the connection keeps, so the measure taken after them
    // sees only further growth.
    distinctSearches(0, 100);
    const sqlite3_int64 before = sqlite3_memory_used();
    distinctSearches(100, 1100);
    // A thousand kept statements take megabytes; the ones kept stay the same few.
    EXPECT_LT(sqlite3_memory_used() - before, 64 * 1024);
    EXPECT_EQ(ids(search.arg("red")), QStringList{"One"});
    EXPECT_EQ(ids("Select * from THEMES where Fichier = ?", {1}), QStringList{"One"});
}

} // namespace
} // namespace qb
