#include "platform/widgets/SystemEnd.h"

#include "app/MainProgram.h"
#include "folders/FolderCommands.h"
#include "folders/FolderName.h"
#include "platform/storage/Database.h"
#include "tests/support/ThemeProgramFixture.h"

#include <QSignalSpy>

#include <csignal>

namespace qb::test {
namespace {

// Banana is shown; its note and its abstract are typed into and not saved yet.
class SystemEndTest : public ThemeProgramFixture {
protected:
    void SetUp() override {
        ThemeProgramFixture::SetUp();
        program().endWith(end);
        enter("Banana");
        window().Editor->setFocus();
        window().Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(window().Editor, ", typed");
        QTest::keyClicks(window().Détails, "yellow");
        ASSERT_EQ(data.read("nt2.bnt"), "banana note");
    }

    QString savedAbstract() {
        Database db;
        EXPECT_TRUE(db.open(data.path("notes.mdb")));
        return db.value("Select Commentaires from THEMES where Fichier = 2")->toString();
    }

    SystemEnd end;
    QSignalSpy finished{&program(), &MainProgram::finished};
};

class EndSignal : public SystemEndTest, public ::testing::WithParamInterface<int> {};

// The handler only marks the signal; what it asks for happens on the next turn of the event loop.
TEST_P(EndSignal, WritesTheNoteAndTheAbstractThenEndsOnce) {
    std::raise(GetParam());
    EXPECT_EQ(data.read("nt2.bnt"), "banana note");
    std::raise(GetParam());
    QCoreApplication::processEvents();
    EXPECT_EQ(data.read("nt2.bnt"), "banana note, typed");
    EXPECT_EQ(savedAbstract(), "yellow");
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(barre(), MainProgram::endMessage);
    std::raise(GetParam());
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 1);
}

// The signal comes while a refused folder name is told: the program ends without asking again.
TEST_F(SystemEndTest, ASignalWhileANewFolderNameIsRefusedEndsTheAsking) {
    int asked = 0;
    for (int i = 0; i < 2; ++i) {
        dialogs.onNext("Newf", [&asked](QDialog& d) {
            ++asked;
            type(d, "Texte1", "notes");
            click(d, "Command3D2");
        });
    }
    dialogs.whileMessageShown = [](const QString&) {
        std::raise(SIGTERM);
        QCoreApplication::processEvents();
    };
    program().folders().newFolder();
    dialogs.whileMessageShown = nullptr;
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, FolderName::unusableMessage);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(data.read("nt2.bnt"), "banana note, typed");
    EXPECT_EQ(program().state().currentFolder, "notes");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& number) {
                             return std::string(number.param == SIGTERM  ? "Terminate"
                                                : number.param == SIGHUP ? "HangUp"
                                                                         : "Interrupt");
                         });

// The session manager is answered when the save returns; the session may still be cancelled, so
// the program goes on.
TEST_F(SystemEndTest, TheSessionsSaveWritesEverythingTypedAndGoesOn) {
    end.sessionEnding();
    EXPECT_EQ(data.read("nt2.bnt"), "banana note, typed");
    EXPECT_EQ(savedAbstract(), "yellow");
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(window().Editor->isEnabled());
}

} // namespace
} // namespace qb::test
