/*
 * Checks that a folder database spoiled in one of several ways is named in the status message as
 * missing or unreadable, and that no theme becomes current. Each parameter holds a label and a
 * function that spoils the file. The fixture writes a complete folder, lets that function loose on
 * it, then starts the rig, which must still succeed. The test then enters a wording that the list
 * holds, so a failure comes from the database and not from an unknown wording.
 */
#include "platform/storage/Database.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/RoomTest.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/ThemeRig.h"

#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace qb::test {
namespace {

struct Damage {
    const char* what;
    std::function<void(const DataDir&)> apply; // on a folder "notes" whose list holds "Apple"
};

// GoogleTest finds this by argument lookup and prints the label for a failing parameter instead of
// its raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.what;
}

// Leaves a sound SQLite file in which only the table is wrong. A failed ASSERT returns from this
// helper alone, so the caller goes on.
void writeTable(const DataDir& d, const char* schema) {
    QFile::remove(d.path("notes.mdb"));
    writeTemplateDatabase(d.path("notes.mdb"));
    Database db;
    ASSERT_TRUE(db.open(d.path("notes.mdb")));
    ASSERT_TRUE(db.change("DROP TABLE main.THEMES"));
    ASSERT_TRUE(db.change(schema));
}

// A folder database that is not what the program wrote is reported by name at the first query,
// not taken for a folder whose themes have all gone.
class DamagedDatabase : public RoomTest<ThemeRig>, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "300");
        QList<DataDir::Theme> themes;
        // Each abstract is 400 times one letter: theme 7 is "Theme 007" with 400 times 'h'.
        // Together they make 120,000 characters, so a halved file loses much of its data.
        for (int i = 1; i <= 300; ++i) {
            themes.append({QString("Theme %1").arg(i, 3, 10, QChar('0')),
                           QString(400, QChar('a' + i % 26)), i, "note"});
        }
        themes.prepend({"Apple", "fruit", 301, "apple note"});
        data.writeThemeFolder("notes", themes);
        GetParam().apply(data);
        ASSERT_TRUE(rig.start());
    }
};

TEST_P(DamagedDatabase, IsReportedByNameAtTheFirstQuery) {
    QLineEdit* field = rig.Liste->editField();
    field->clear();
    QTest::keyClicks(field, "Apple");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(barre(), "The file " + data.path("notes.mdb") + " is missing or unreadable.");
    EXPECT_FALSE(rig.Editor->isEnabled());
    EXPECT_EQ(rig.current.index(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDatabase,
    ::testing::Values(
        Damage{"missing", [](const DataDir& d) { QFile::remove(d.path("notes.mdb")); }},
        Damage{"empty", [](const DataDir& d) { d.write("notes.mdb", {}); }},
        Damage{"zeroed",
               [](const DataDir& d) {
                   // The size stays that of the whole file, so only the content differs.
                   d.write("notes.mdb", QByteArray(d.read("notes.mdb").size(), '\0'));
               }},
        Damage{"truncated",
               [](const DataDir& d) {
                   const QByteArray whole = d.read("notes.mdb");
                   // The first half keeps SQLite's header, so the file still begins like a
                   // database.
                   d.write("notes.mdb", whole.left(whole.size() / 2));
               }},
        Damage{"random",
               [](const DataDir& d) {
                   QByteArray bytes(65536, '\0');
                   // The fixed seed gives the same bytes on every run.
                   QRandomGenerator random(7);
                   for (char& b : bytes) {
                       b = char(random.bounded(256));
                   }
                   d.write("notes.mdb", bytes);
               }},
        Damage{"text file", [](const DataDir& d) { d.write("notes.mdb", " 1\r\nApple\r\n"); }},
        Damage{"wrong table",
               [](const DataDir& d) {
                   writeTable(d, "CREATE TABLE main.NOTES (Id TEXT, Commentaires TEXT, "
                                 "Fichier INTEGER)");
               }},
        Damage{"wrong columns",
               [](const DataDir& d) {
                   // Apple has its row here, so what is lacking is the Fichier column and not the
                   // theme.
                   writeTable(d, "CREATE TABLE main.THEMES (Id TEXT, Commentaires TEXT)");
                   Database db;
                   ASSERT_TRUE(db.open(d.path("notes.mdb")));
                   ASSERT_TRUE(db.change("INSERT INTO main.THEMES VALUES ('Apple', 'fruit')"));
               }}),
    [](const auto& damage) {
        // GoogleTest takes only letters, digits and underscores in a test name: "text file"
        // becomes "text_file".
        std::string name = damage.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
} // namespace qb::test
