#include "app/Feuille.h"
#include "core/Recovery.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qb::test {
namespace {

using Startup = ProgramFixture;

TEST_F(Startup, ShowsTheSplashFirstThenTheFolderWithItsThemesSorted) {
    data.writeRegistry("notes");
    data.write("notes.org", DataDir::designAppearance());
    data.write("notes.dat", " 3\r\nzebra\r\nApple\r\nmango\r\n");
    ASSERT_TRUE(start());
    Feuille& w = window();
    EXPECT_EQ(dialogs.shown, QStringList{"Salut"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.vsInForm1->caption(), "Quillbox 2.20 - Folder : notes");
    EXPECT_EQ(w.Nombre->text(), "3");
    EXPECT_EQ(w.Liste->entries(), QStringList({"Apple", "mango", "zebra"}));
    EXPECT_EQ(program().current().count(), 3);
    EXPECT_EQ(program().current().index(), -1);
    for (QWidget* on : {(QWidget*)w.SQL, (QWidget*)w.Modifier, (QWidget*)w.Supprimer,
                        (QWidget*)w.Ajouter, (QWidget*)w.Quitter}) {
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    }
    EXPECT_FALSE(w.Editor->isEnabled());
    EXPECT_FALSE(w.Détails->isEnabled());
    for (QWidget* command : w.themeCommands()) {
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    }
    EXPECT_EQ(barre(), "Choose a theme ...");
    EXPECT_TRUE(w.Arrière->isHidden());
    EXPECT_TRUE(w.Avant->isHidden());
    EXPECT_TRUE(w.NbreRep->isHidden());
}

TEST_F(Startup, AnEmptyFolderSaysNoThemeAndKeepsTheThemeButtonsOff) {
    data.writeRegistry("empty");
    data.writeFolder("empty", {});
    ASSERT_TRUE(start());
    Feuille& w = window();
    EXPECT_EQ(w.Nombre->text(), "0");
    EXPECT_EQ(w.Liste->text(), "No theme.");
    EXPECT_EQ(w.Liste->count(), 0);
    EXPECT_FALSE(w.SQL->isEnabled());
    EXPECT_FALSE(w.Modifier->isEnabled());
    EXPECT_FALSE(w.Supprimer->isEnabled());
}

TEST_F(Startup, AppliesTheFolderAppearanceToTheEditor) {
    data.writeRegistry("looks");
    data.writeFolder("looks", {});
    // Any style text but "False" is on; a colour line without a number is 0 (black).
    data.write("looks.org",
               "True\r\nyes\r\nFalse\r\n\"False\"\r\nLiberation Serif\r\n12\r\n 255\r\nnone\r\n"
               " 16777215\r\n 65280\r\n");
    ASSERT_TRUE(start());
    EditorControl& e = *window().Editor;
    EXPECT_TRUE(e.font().bold());
    EXPECT_TRUE(e.font().italic());
    EXPECT_FALSE(e.font().underline());
    EXPECT_FALSE(e.font().strikeOut());
    EXPECT_EQ(e.font().family(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(e.font().pointSizeF(), 12);
    EXPECT_EQ(e.foreColor(), QColor(255, 0, 0));
    EXPECT_EQ(e.backColor(), QColor(0, 0, 0));
    EXPECT_EQ(e.selForeColor(), QColor(255, 255, 255));
    EXPECT_EQ(e.selBackColor(), QColor(0, 255, 0));
}

struct BrokenStart {
    const char* what;
    const char* file; // the file the message must name
    std::function<void(const DataDir&)> prepare;
};

// Test listings show the case, not the bytes of its function object.
void PrintTo(const BrokenStart& start, std::ostream* os) {
    *os << start.what;
}

class StartupRefusal : public ::testing::WithParamInterface<BrokenStart>, public ProgramFixture {};

TEST_P(StartupRefusal, NamesTheFileAndEndsWithAnErrorStatus) {
    GetParam().prepare(data);
    EXPECT_FALSE(start());
    EXPECT_NE(program().exitCode(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(data.path(GetParam().file)))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.messages[0].title, "Quillbox 2.20");
    EXPECT_FALSE(window().isVisible());
}

void goodFolder(const DataDir& d) {
    d.writeRegistry("notes");
    d.writeFolder("notes", {"one"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupRefusal,
    ::testing::Values(BrokenStart{"missing registry", "quillbox.dat",
                                  [](const DataDir& d) { d.writeFolder("notes", {}); }},
                      BrokenStart{"registry of one line", "quillbox.dat",
                                  [](const DataDir& d) {
                                      goodFolder(d);
                                      d.write("quillbox.dat", "notes\r\n");
                                  }},
                      BrokenStart{"counter not a number", "quillbox.dat",
                                  [](const DataDir& d) {
                                      goodFolder(d);
                                      d.write("quillbox.dat", "notes\r\nlots\r\n\r\n\r\n");
                                  }},
                      BrokenStart{"binary registry", "quillbox.dat",
                                  [](const DataDir& d) {
                                      goodFolder(d);
                                      d.write("quillbox.dat", QByteArray("\x00\xff\xfe\x01", 4));
                                  }},
                      // A folder of the registry is held to the rules of a typed name: a whole
                      // folder standing outside the data directory is not opened.
                      BrokenStart{"registry naming a folder outside", "quillbox.dat",
                                  [](const DataDir& d) {
                                      d.writeRegistry("../outside");
                                      d.writeFolder("../outside", {"one"});
                                  }},
                      BrokenStart{"registry naming a folder too long", "quillbox.dat",
                                  [](const DataDir& d) {
                                      d.writeRegistry("ninechars");
                                      d.writeFolder("ninechars", {"one"});
                                  }},
                      BrokenStart{"missing appearance", "notes.org",
                                  [](const DataDir& d) {
                                      goodFolder(d);
                                      QFile::remove(d.path("notes.org"));
                                  }},
                      BrokenStart{"appearance of nine lines", "notes.org",
                                  [](const DataDir& d) {
                                      goodFolder(d);
                                      d.write(
                                          "notes.org",
                                          "False\r\nFalse\r\nFalse\r\nFalse\r\nArial\r\n8.25\r\n"
                                          " 1\r\n 2\r\n 3\r\n");
                                  }},
                      BrokenStart{"missing theme list", "notes.dat",
                                  [](const DataDir& d) {
                                      goodFolder(d);
                                      QFile::remove(d.path("notes.dat"));
                                  }}),
    [](const auto& refusal) {
        std::string name = refusal.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(Startup, RestoresWhatAnInterruptedRunLeftBehind) {
    data.writeFolder("notes", {"one"});
    // The registry was being rewritten: only its copy is left.
    data.write("quillbox.old", "notes\r\n7\r\n\r\n\r\n");
    // A folder dialog was open: the list and the appearance stand under their other names.
    QFile::rename(data.path("notes.dat"), data.path("notes.tra"));
    QFile::rename(data.path("notes.org"), data.path("transit.org"));
    ASSERT_TRUE(start()) << (dialogs.messages.isEmpty() ? ""
                                                        : dialogs.messages[0].text.toStdString());
    EXPECT_EQ(program().state().counter, 7);
    EXPECT_TRUE(data.exists("quillbox.dat"));
    EXPECT_FALSE(data.exists("quillbox.old"));
    EXPECT_TRUE(data.exists("notes.dat"));
    EXPECT_FALSE(data.exists("notes.tra"));
    EXPECT_TRUE(data.exists("notes.org"));
    EXPECT_FALSE(data.exists("transit.org"));
    EXPECT_EQ(window().Liste->entries(), QStringList{"one"});
}

// What a crash in the middle of an atomic write leaves is taken away once everything has been put
// back; any other file, hidden or not, stays.
TEST_F(Startup, LeftoversOfInterruptedWritesGoAndNothingElse) {
    data.writeFolder("notes", {"one"});
    data.write("quillbox.old", "notes\r\n7\r\n\r\n\r\n");
    const QStringList leftovers = {".quillbox.dat.tmp-1f3a", ".quillbox.dat.prev-9c02",
                                   ".notes.org.tmp-0", ".nt12.bnt.tmp-ffffffff"};
    const QStringList others = {
        ".notes.dat.tmp-xyz", ".notes.dat.tmp-",        "notes.dat.tmp-12", ".hidden",
        ".a.old-12",          ".nt1.bnt.tmp-123456789", "nt3.bnt"};
    for (const QString& name : leftovers + others) {
        data.write(name, "x");
    }
    ASSERT_TRUE(start());
    EXPECT_EQ(program().state().counter, 7);
    for (const QString& name : leftovers) {
        EXPECT_FALSE(data.exists(name)) << name.toStdString();
    }
    for (const QString& name : others) {
        EXPECT_TRUE(data.exists(name)) << name.toStdString();
    }
}

// What an interrupted run can leave under names no start could guess: a folder delete and a
// folder create that stopped, and a write's temporary.
void leaveInterruptedChanges(const DataDir& data) {
    data.write("Gone.del", "0\r\n");
    data.write("Gone.org", DataDir::designAppearance());
    data.write("Half.new", "Half.org\r\n");
    data.write("Half.org", DataDir::designAppearance());
    data.write(".notes.dat.tmp-1f3a", "x");
}

bool interruptedChangesFinished(const DataDir& data) {
    for (const char* name :
         {"Gone.del", "Gone.org", "Half.new", "Half.org", ".notes.dat.tmp-1f3a"}) {
        if (data.exists(name)) {
            return false;
        }
    }
    return true;
}

class StartAfterARun : public ProgramFixture {
protected:
    void restart() {
        program_ = std::make_unique<MainProgram>(
            Services{clock, dialogs, files, &audio, &waves},
            Paths{QStringLiteral(QUILLBOX_SOURCE_DIR "/resources"), data.base()});
        ASSERT_TRUE(start()) << (dialogs.messages.isEmpty()
                                     ? ""
                                     : dialogs.messages.last().text.toStdString());
    }
};

// A run that ends by Quit says so; the next start takes that back at once, so that a run that
// then dies leaves nothing that says it ended well.
TEST_F(StartAfterARun, QuitLeavesACleanEndThatTheNextStartTakesBack) {
    goodFolder(data);
    ASSERT_TRUE(start());
    EXPECT_FALSE(data.exists(Recovery::cleanEndName));
    window().Quitter->click();
    EXPECT_TRUE(data.exists(Recovery::cleanEndName));
    restart();
    EXPECT_FALSE(data.exists(Recovery::cleanEndName));
    EXPECT_EQ(window().Liste->entries(), QStringList{"one"});
}

// The runs before: whether the one before the last ended by Quit says nothing of the last one.
enum class Before { FirstStart, QuitThenDied, DiedTwice };

class StartAfterAnUncleanEnd : public StartAfterARun,
                               public ::testing::WithParamInterface<Before> {};

TEST_P(StartAfterAnUncleanEnd, FinishesWhatTheRunLeft) {
    goodFolder(data);
    if (GetParam() != Before::FirstStart) {
        ASSERT_TRUE(start());
        if (GetParam() == Before::QuitThenDied) {
            window().Quitter->click();
        }
        restart();
    }
    // The run dies: it never quits, and what it was changing stays half done.
    leaveInterruptedChanges(data);
    restart();
    EXPECT_TRUE(interruptedChangesFinished(data));
    EXPECT_EQ(window().Liste->entries(), QStringList{"one"});
}

INSTANTIATE_TEST_SUITE_P(Runs, StartAfterAnUncleanEnd,
                         ::testing::Values(Before::FirstStart, Before::QuitThenDied,
                                           Before::DiedTwice));

// A run whose folder delete stopped half-way ends by Quit without saying it ended cleanly: only
// the next start's look through the directory finishes that delete.
TEST_F(StartAfterARun, ARunThatLeftAChangeUnfinishedSaysNoCleanEnd) {
    goodFolder(data);
    ASSERT_TRUE(start());
    leaveInterruptedChanges(data);
    program().state().leftForNextStart = true;
    window().Quitter->click();
    EXPECT_FALSE(data.exists(Recovery::cleanEndName));
    restart();
    EXPECT_TRUE(interruptedChangesFinished(data));
}

// The count says how many wordings there are; whatever follows them is not read.
TEST_F(Startup, AListFileIsReadNoFurtherThanItsCount) {
    data.writeRegistry("notes");
    data.writeFolder("notes", {});
    data.write("notes.dat", " 2\r\nApple\r\nBanana\r\nCherry\r\nDate\r\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(window().Nombre->text(), "2");
    EXPECT_EQ(window().Liste->entries(), QStringList({"Apple", "Banana"}));
}

TEST_F(Startup, AHiddenRegistryGetsItsNameBackAndAStaleCopyGoes) {
    data.writeFolder("notes", {});
    data.write("quillbox.tra", "notes\r\n3\r\n\r\n\r\n");
    data.write("transit.org", "damaged");
    ASSERT_TRUE(start());
    EXPECT_EQ(program().state().currentFolder, "notes");
    EXPECT_FALSE(data.exists("quillbox.tra"));
    // The folder's own appearance file is whole, so the copy was stale.
    EXPECT_FALSE(data.exists("transit.org"));
    EXPECT_EQ(data.read("notes.org"), DataDir::designAppearance());
}

TEST_F(Startup, ADamagedRegistryComesBackFromItsCopy) {
    data.writeFolder("notes", {});
    data.write("quillbox.dat", "no");
    data.write("quillbox.old", "notes\r\n12\r\n\r\n\r\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(program().state().counter, 12);
}

TEST_F(Startup, CentresTheWindowAndRecordsItsPosition) {
    data.writeRegistry("notes");
    data.writeFolder("notes", {});
    ASSERT_TRUE(start());
    const QPoint p = program().state().startPosition;
    EXPECT_EQ(window().pos(), QPoint(p.x() / 15, p.y() / 15));
    EXPECT_EQ(window().size(), QSize(640, 482));
}

} // namespace
} // namespace qb::test
