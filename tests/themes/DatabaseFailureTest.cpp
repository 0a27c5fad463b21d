#include "platform/storage/Database.h"
#include "tests/support/FailingVfs.h"
#include "tests/themes/ThemeFixture.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeList.h"
#include "themes/ThemeListFile.h"
#include "themes/ThemeSelection.h"

#include <cerrno>
#include <functional>

namespace qb::test {
namespace {

using Call = FailingSysCalls::Call;

class DatabaseFailure;

// One change of the user's that writes the table, and what the table holds once it is made.
struct Change {
    const char* name;
    std::function<void(DatabaseFailure&)> run;
    std::function<bool(const DataDir&)> made;
    const char* savedMessage;
    const char* failedMessage;
    const char* unconfirmedMessage;
};

// A change whose table write fails at one of SQLite's calls, with EIO or with ENOSPC.
struct Case {
    const Change* change;
    Call call;
    int error;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.change->name << " " << int(c.call) << " " << c.error;
}

class DatabaseFailure : public ThemeFixture, public testing::WithParamInterface<Case> {
public:
    using ThemeFixture::enter;
    using ThemeFixture::leave;
    using ThemeFixture::press;
    using ThemeFixture::typeWording;
    ThemeRig& w() { return rig; }

protected:
    // The rig's database closes before SQLite's files leave the failing machine.
    ~DatabaseFailure() override { rig.store.closeDatabase(); }

    QStringList sortedTable() const {
        QStringList table = data.tableWordings("notes");
        std::stable_sort(table.begin(), table.end(), &ThemeList::before);
        return table;
    }

    void expectListFileAndTableAgree() {
        EXPECT_EQ(rig.Liste->entries(), sortedTable());
        const std::optional<ThemeListFile> file = ThemeListFile::parse(data.read("notes.dat"));
        ASSERT_TRUE(file);
        QStringList listed = file->wordings;
        std::stable_sort(listed.begin(), listed.end(), &ThemeList::before);
        EXPECT_EQ(listed, sortedTable());
        EXPECT_EQ(file->count, sortedTable().size());
        EXPECT_FALSE(data.exists("themes.old"));
    }

    FailingVfs engineFiles{sys};
};

const Change add{"add",
                 [](DatabaseFailure& t) {
                     t.typeWording("Date");
                     t.w().Ajouter->click();
                 },
                 [](const DataDir& d) { return d.tableWordings("notes").contains("Date"); },
                 ThemeEditing::saved,
                 ThemeEditing::notWritten,
                 ThemeEditing::notConfirmed};
const Change modify{"modify",
                    [](DatabaseFailure& t) {
                        t.enter("Banana");
                        t.typeWording("Blueberry");
                        t.w().Modifier->click();
                    },
                    [](const DataDir& d) { return d.tableWordings("notes").contains("Blueberry"); },
                    ThemeEditing::modified,
                    ThemeEditing::notWritten,
                    ThemeEditing::notConfirmed};
const Change remove{"delete",
                    [](DatabaseFailure& t) {
                        t.typeWording("Banana");
                        t.press(t.w().Supprimer, Qt::RightButton);
                    },
                    [](const DataDir& d) { return !d.tableWordings("notes").contains("Banana"); },
                    ThemeEditing::deleted,
                    ThemeEditing::notWritten,
                    ThemeEditing::notConfirmed};
const Change abstract{"abstract save",
                      [](DatabaseFailure& t) {
                          t.enter("Banana");
                          QTest::keyClicks(t.w().Détails, "yellow");
                          t.leave(t.w().Détails);
                      },
                      [](const DataDir& d) {
                          Database db;
                          return db.open(d.path("notes.mdb")) &&
                                 db.value("Select Commentaires from THEMES where Fichier = 2") ==
                                     QVariant("yellow");
                      },
                      NoteSaving::abstractSaved,
                      NoteSaving::abstractNotSaved,
                      NoteSaving::abstractNotConfirmed};

// A table write that failed before SQLite deleted its journal changed nothing and says so; one
// whose directory sync failed after that took place, and the list keeps it: the user is told the
// disk did not confirm it. Either way list, list file and table name the same themes, before and
// after the next start.
TEST_P(DatabaseFailure, TheMessageTellsWhatTheTableHoldsAndTheListFollowsIt) {
    const Case& c = GetParam();
    sys.failFirst(c.call, c.error);
    c.change->run(*this);
    ASSERT_EQ(sys.failed(), c.call);
    const bool landed = c.call == Call::DatabaseDirectorySync;
    EXPECT_EQ(barre(), landed ? c.change->unconfirmedMessage : c.change->failedMessage);
    EXPECT_EQ(c.change->made(data), landed);
    expectListFileAndTableAgree();
    if (c.change == &abstract) {
        // A saved abstract is not written again; one that was not stays to be.
        EXPECT_EQ(rig.current.isAbstractModified(), !landed);
    }
    sys.failCall(0);
    rebuild();
    ASSERT_TRUE(rig.start());
    expectListFileAndTableAgree();
    EXPECT_EQ(c.change->made(data), landed);
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Change* change : {&add, &modify, &remove, &abstract}) {
        for (const Call call : {Call::DatabaseWrite, Call::DatabaseDirectorySync}) {
            for (const int error : {EIO, ENOSPC}) {
                all.push_back({change, call, error});
            }
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Changes, DatabaseFailure, testing::ValuesIn(cases()), [](const auto& one) {
    std::string name = one.param.change->name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + (one.param.call == Call::DatabaseWrite ? "_journal_write" : "_directory_sync") +
           (one.param.error == EIO ? "_EIO" : "_ENOSPC");
});

} // namespace
} // namespace qb::test
