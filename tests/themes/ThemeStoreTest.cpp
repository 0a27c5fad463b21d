#include "themes/ThemeStore.h"

#include "core/ProgramState.h"
#include "platform/storage/Database.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qb::test {
namespace {

// The store of a folder "notes", with no window.
class StoreTest : public ::testing::Test {
protected:
    void open(const QList<DataDir::Theme>& themes) {
        data.writeThemeFolder("notes", themes);
        state.baseDir = data.base();
        state.currentFolder = "notes";
        store.useFolderDatabase();
    }

    // Reads back from the file with a connection of its own.
    QVariant stored(const QString& sql) {
        Database reader;
        EXPECT_TRUE(reader.open(data.path("notes.mdb")));
        return reader.value(sql).value_or(QVariant("<error>"));
    }

    DataDir data;
    ProgramState state;
    ThemeStore store{state};
};

// A wording reaches the database as it is, whatever it holds.
TEST_F(StoreTest, SelectsAnyWordingByItsValue) {
    const QString nul = QString("Nul") + QChar(0) + "inside";
    open({{"It's", "quote", 1, {}},
          {nul, "nul", 2, {}},
          {"Nul", "prefix", 3, {}},
          {QString::fromUtf8("École"), "accent", 4, {}}});
    const std::pair<QString, qint64> cases[] = {
        {"It's", 1},           {"IT'S", 1},  {nul, 2}, {"nul", 3}, {QString::fromUtf8("école"), 4},
        {"x' Or 'a' = 'a", 0}, {"Ecole", 0},
    };
    for (const auto& [wording, number] : cases) {
        SCOPED_TRACE(wording.toStdString());
        ASSERT_TRUE(store.selectByWording(wording)) << store.lastError().toStdString();
        EXPECT_EQ(store.hasCurrent(), number != 0);
        if (number != 0) {
            EXPECT_EQ(store.noteNumber(), number);
            EXPECT_EQ(store.notePath(), data.path(QString("nt%1.bnt").arg(number)));
            EXPECT_EQ(store.result().total(), 1) << "one row only";
        }
    }
}

// The store reads the table once and then finds rows by their row ids; every change the program
// makes keeps that index true.
TEST_F(StoreTest, FindsTheRowsOfChangedWordings) {
    open({{"Apple", "", 1, {}}, {"Banana", "", 2, {}}});
    const auto found = [&](const QString& wording) {
        EXPECT_TRUE(store.selectByWording(wording));
        return store.hasCurrent() ? store.noteNumber() : 0;
    };
    ASSERT_EQ(found("Cherry"), 0);
    ASSERT_TRUE(store.add("Cherry", 3)) << store.lastError().toStdString();
    EXPECT_EQ(store.noteNumber(), 3);
    EXPECT_EQ(found("CHERRY"), 3);
    ASSERT_EQ(found("apple"), 1);
    ASSERT_TRUE(store.renameCurrent("Apple", "Apricot", std::nullopt));
    EXPECT_EQ(found("Apple"), 0);
    EXPECT_EQ(found("apricot"), 1);
    ASSERT_EQ(found("Banana"), 2);
    ASSERT_TRUE(store.removeCurrent("Banana"));
    EXPECT_FALSE(store.hasCurrent());
    EXPECT_EQ(found("banana"), 0);
    EXPECT_EQ(data.tableWordings("notes"), QStringList({"Apricot", "Cherry"}));
    // Another folder's database starts its own index.
    data.writeThemeFolder("other", {{"Banana", "", 9, {}}});
    state.currentFolder = "other";
    store.closeDatabase();
    store.useFolderDatabase();
    EXPECT_EQ(found("banana"), 9);
}

// The index only narrows the search: a row is taken for a wording when the table still holds that
// wording in it, and wordings the table holds twice are all found.
TEST_F(StoreTest, TakesOnlyRowsWhoseWordingIsEqual) {
    open({{"Apple", "", 1, {}}, {"Banana", "", 2, {}}, {"banana", "", 3, {}}});
    const auto found = [&](const QString& wording) {
        EXPECT_TRUE(store.selectByWording(wording));
        QList<qint64> numbers;
        for (bool more = store.hasCurrent(); more; more = store.result().moveNext()) {
            numbers << store.noteNumber();
        }
        return numbers;
    };
    ASSERT_EQ(found("apple"), QList<qint64>({1}));
    // Another program renames the row; the index still names it under its old wording.
    Database other;
    ASSERT_TRUE(other.open(data.path("notes.mdb")));
    ASSERT_TRUE(other.change("UPDATE main.THEMES SET Id = 'Cherry' WHERE Fichier = 1"));
    other.close();
    const std::pair<QString, QList<qint64>> cases[] = {
        {"APPLE", {}},
        {"BANANA", {2, 3}},
        {"Durian", {}},
    };
    for (const auto& [wording, numbers] : cases) {
        SCOPED_TRACE(wording.toStdString());
        EXPECT_EQ(found(wording), numbers);
    }
}

// The abstract search runs its record query as the program writes it: Like with the program's
// stars, any letter case, and no match for an abstract that holds no value.
TEST_F(StoreTest, SearchesWithTheRecordQueryAndWalksItsResult) {
    open({{"Apple", "a red car", 1, {}},
          {"Banana", "yellow CAR, red", 2, {}},
          {"Cherry", {}, 3, {}},
          {"Date", "", 4, {}},
          {"Elder", "blue car", 5, {}}});
    const auto walk = [&] {
        QList<qint64> numbers;
        for (bool more = store.hasCurrent(); more; more = store.result().moveNext()) {
            numbers << store.noteNumber();
        }
        return numbers;
    };
    const QString clause = "(Commentaires Like '*%1*')";
    const QString stars = " And (Commentaires Like '**')";
    const std::pair<QString, QList<qint64>> cases[] = {
        {clause.arg("car") + " And " + clause.arg("red") + stars.repeated(4), {1, 2}},
        {clause.arg("") + stars.repeated(5), {1, 2, 4, 5}},
        {clause.arg("zebra") + stars.repeated(5), {}},
    };
    for (const auto& [condition, numbers] : cases) {
        SCOPED_TRACE(condition.toStdString());
        ASSERT_TRUE(store.search("Select * from THEMES where " + condition))
            << store.lastError().toStdString();
        EXPECT_EQ(store.result().total(), numbers.size());
        EXPECT_EQ(walk(), numbers);
        EXPECT_EQ(store.lastSearch(), "Select * from THEMES where " + condition);
    }
    // A query of values, not of whole rows, gives no themes.
    EXPECT_FALSE(store.search("Select Count(*) from THEMES where" + clause.arg("car")));
    EXPECT_FALSE(store.hasCurrent());
}

// Each write changes only the fields it names, of the current row only: further columns of the
// template stay as they were.
TEST_F(StoreTest, WritesLandInTheFileAndLeaveFurtherColumnsUntouched) {
    open({{"Apple", "red", 1, {}}, {"Banana", {}, 2, {}}});
    {
        Database db;
        ASSERT_TRUE(db.open(data.path("notes.mdb")));
        ASSERT_TRUE(db.change("ALTER TABLE main.THEMES ADD COLUMN Extra TEXT DEFAULT 'kept'"));
    }
    ASSERT_TRUE(store.add("Fig", 6));
    EXPECT_EQ(stored("Select Fichier from THEMES where Id = 'Fig'"), 6);
    EXPECT_FALSE(stored("Select Commentaires from THEMES where Id = 'Fig'").isValid());
    const std::optional<ThemeRecord> fig = store.currentRecord();
    ASSERT_TRUE(fig);
    EXPECT_EQ(fig->wording, "Fig");
    EXPECT_TRUE(fig->abstract.isNull());

    ASSERT_TRUE(store.renameCurrent("Fig", "Fig tree", QString("sweet")));
    EXPECT_EQ(stored("Select Commentaires || Fichier from THEMES where Id = 'Fig tree'"), "sweet6");
    ASSERT_TRUE(store.selectByWording("apple"));
    ASSERT_TRUE(store.setAbstract(store.result().current(), "green"));
    EXPECT_EQ(stored("Select Extra || Commentaires from THEMES where Id = 'Apple'"), "keptgreen");
    EXPECT_FALSE(stored("Select Commentaires from THEMES where Id = 'Banana'").isValid());

    const std::optional<QList<ThemeRecord>> all = store.allRecords();
    ASSERT_TRUE(all);
    QStringList wordings;
    for (const ThemeRecord& record : *all) {
        wordings << record.wording;
    }
    EXPECT_EQ(wordings, QStringList({"Apple", "Banana", "Fig tree"}));

    // A row another program deleted is not written, and says so.
    const qint64 apple = store.result().current();
    ASSERT_TRUE(store.removeCurrent("Apple"));
    EXPECT_FALSE(store.setAbstract(apple, "gone"));
    EXPECT_EQ(stored("Select Count(*) from THEMES"), 2);
}

// A file that is missing, or holds no table of themes, fails at the first query and is never
// created; the result is then empty.
TEST_F(StoreTest, AnUnreadableFileFailsAndLeavesAnEmptyResult) {
    open({{"Apple", "", 1, {}}});
    ASSERT_TRUE(store.selectByWording("Apple"));
    state.currentFolder = "missing";
    store.useFolderDatabase();
    EXPECT_FALSE(store.selectByWording("Apple"));
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_FALSE(store.hasCurrent());
    EXPECT_FALSE(QFile::exists(data.path("missing.mdb")));

    Database other;
    ASSERT_TRUE(other.open(data.path("notes.mdb")));
    ASSERT_TRUE(other.change("ALTER TABLE main.THEMES RENAME COLUMN Fichier TO Number"));
    other.close();
    state.currentFolder = "notes";
    store.useFolderDatabase();
    EXPECT_FALSE(store.selectByWording("Apple"));
    EXPECT_TRUE(store.lastError().contains("Fichier"));
    EXPECT_FALSE(store.search("Select * from THEMES where (Commentaires Like '**')"));
    EXPECT_FALSE(store.hasCurrent());
}

} // namespace
} // namespace qb::test
