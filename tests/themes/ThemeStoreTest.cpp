#include "themes/ThemeStore.h"

#include "core/ProgramState.h"
#include "platform/storage/Database.h"
#include "platform/storage/Recordset.h"
#include "tests/support/ProgramFixture.h"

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
        store.prepareQuery();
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
        ASSERT_TRUE(store.selectByWording(wording)) << store.baseTexte().lastError().toStdString();
        EXPECT_EQ(store.hasCurrent(), number != 0);
        if (number != 0) {
            EXPECT_EQ(store.noteNumber(), number);
            EXPECT_EQ(store.notePath(), data.path(QString("nt%1.bnt").arg(number)));
            store.records().moveNext();
            EXPECT_TRUE(store.records().eof()) << "one row only";
        }
    }
}

// The store reads the table once and then finds rows by their row ids; every change the program
// makes keeps that index true.
TEST_F(StoreTest, FindsTheRowsOfChangedWordings) {
    open({{"Apple", "", 1, {}}, {"Banana", "", 2, {}}});
    Recordset& r = store.records();
    const auto found = [&](const QString& wording) {
        EXPECT_TRUE(store.selectByWording(wording));
        return store.hasCurrent() ? store.noteNumber() : 0;
    };
    ASSERT_EQ(found("Cherry"), 0);
    ASSERT_TRUE(r.addNew() && r.setField("Id", "Cherry") && r.setField("Fichier", 3) && r.update());
    store.rowAdded("Cherry");
    EXPECT_EQ(found("CHERRY"), 3);
    ASSERT_EQ(found("apple"), 1);
    ASSERT_TRUE(r.edit() && r.setField("Id", "Apricot") && r.update());
    store.rowRenamed("Apple", "Apricot");
    EXPECT_EQ(found("Apple"), 0);
    EXPECT_EQ(found("apricot"), 1);
    ASSERT_EQ(found("Banana"), 2);
    const qint64 row = r.rowId();
    ASSERT_TRUE(r.deleteCurrent());
    store.rowDeleted("Banana", row);
    EXPECT_EQ(found("banana"), 0);
    EXPECT_EQ(data.tableWordings("notes"), QStringList({"Apricot", "Cherry"}));
    // Another folder's database starts its own index.
    data.writeThemeFolder("other", {{"Banana", "", 9, {}}});
    state.currentFolder = "other";
    store.closeDatabases();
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
        for (Recordset& r = store.records(); !r.eof(); r.moveNext()) {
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

} // namespace
} // namespace qb::test
