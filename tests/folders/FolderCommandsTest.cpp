/*
 * Drives the New, Open and Delete folder commands and the first start through scripted dialogs,
 * and compares the data directory, the messages and the state afterwards. A test usually calls
 * runOn for an open folder, queues one handler for each dialog it expects, and then runs the
 * command, which shows the dialogs and so runs the handlers. During Open and Delete the registry
 * is renamed to a .tra name, and Delete hides the open folder's list likewise; both must have
 * their names back at the end. The hooks record which folders were applied and how often the
 * window was reloaded, and sys injects failures.
 */
#include "folders/FolderCommands.h"

#include "core/Appearance.h"
#include "core/Installation.h"
#include "core/ProgramState.h"
#include "core/Recovery.h"
#include "core/Registry.h"
#include "platform/clock/ManualClock.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/Twips.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/FormChecks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cerrno>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

const QString title = "Quillbox 2.20";
const QString reserved = "This name is reserved.";
const QString tooLong = "This name is too long.";
const QString unusable = "Incorrect or already used.";

// Returns the list's texts in display order. A missing list is recorded as a failure and gives an
// empty result, so the test goes on without following a null pointer.
QStringList entries(QDialog& d, const char* listName) {
    QStringList texts;
    auto* list = d.findChild<QListWidget*>(listName);
    EXPECT_NE(list, nullptr) << listName;
    for (int i = 0; list != nullptr && i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

// Needs exactly one entry with this text, extension included. A failed ASSERT returns from this
// helper alone; the handler that called it carries on with nothing highlighted.
void highlight(QDialog& d, const QString& entry) {
    auto* list = d.findChild<QListWidget*>("Fichier1");
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    list->setCurrentItem(found.first());
}

QString caption(QDialog& d, const char* name) {
    auto* label = d.findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label != nullptr ? label->text() : QString();
}

// The two ways of leaving a dialog, used as a test parameter so that closing the window is held to
// the same outcome as pressing the cancel button.
enum class Leave { Button, WindowSystem };

// Leaves a dialog without its first choice: its cancel button, or the window's own close.
void leave(QDialog& d, const char* cancelButton, Leave how) {
    if (how == Leave::Button) {
        click(d, cancelButton);
    } else {
        d.close();
    }
}

// Holds a real data directory and the commands under test, wired to scripted dialogs and a file
// layer that can be told to fail. Both the hooks and the tests work on the same state, editor and
// counters, so what a command does can be read from the fixture afterwards.
class FolderCommandsTest : public ::testing::Test {
protected:
    FolderCommandsTest() {
        state.baseDir = data.base();
        EXPECT_TRUE(installShippedFiles(state, files));
        // A position away from the origin, so that a dialog placed on the screen instead of
        // relative to this window would be noticed.
        mainWindow.move(300, 200);
    }

    // The program running on an open folder, as after a start-up.
    void runOn(const QString& folder) {
        // makeFolder copies quillbox.mdb, which the constructor has installed. The registry is
        // written after the folder exists and then read, which makes this folder the current one
        // with the counter at 12.
        makeFolder(folder, {1});
        data.writeRegistry(folder, "12");
        Registry registry(state, files);
        ASSERT_TRUE(registry.read());
        // Colours that differ from the design's, so a dialog showing red on green must have taken
        // them from the editor.
        editor.setForeColor(QColor(255, 0, 0));
        editor.setBackColor(QColor(0, 128, 0));
    }

    // The user deletes the folder Old, of two themes, once it is confirmed; the first such call of
    // the delete then fails with the error.
    void deleteOldFailingFirst(FailingSysCalls::Call call, int error) {
        makeFolder("Old", {5, 7});
        dialogs.onNext("OpenDos", [](QDialog& d) {
            highlight(d, "Old.dat");
            click(d, "Command3D1");
        });
        dialogs.onNext("Suppression", [this, call, error](QDialog& d) {
            click(d, "Command3D1");
            // Armed after the confirming click, because the files are deleted once the dialog has
            // been left. Armed earlier, the failure could hit one of the renames that hide the
            // registry and the open folder.
            sys.failFirst(call, error);
        });
        // Runs the two handlers queued above. The failure stays armed when this returns, so that
        // the caller can look at sys.failed().
        commands.deleteFolder();
    }

    // A folder with one theme per note number, each with its note file.
    void makeFolder(const QString& folder, const QList<qint64>& notes) {
        QStringList wordings;
        for (int i = 0; i < notes.size(); ++i) {
            wordings << QString("Theme %1").arg(i);
        }
        data.writeFolder(folder, wordings);
        // The installed database serves as a template: its copy already has the THEMES table that
        // the inserts below need.
        ASSERT_TRUE(files.copy(data.path("quillbox.mdb"), data.path(folder + ".mdb")));
        data.write(folder + ".ldb", {});
        Database db;
        ASSERT_TRUE(db.open(data.path(folder + ".mdb")));
        for (int i = 0; i < notes.size(); ++i) {
            // Theme i points to note number notes[i], and the note's file is named after the same
            // number. For {5, 7} that gives "Theme 0" with nt5.bnt and "Theme 1" with nt7.bnt.
            ASSERT_TRUE(
                db.change("INSERT INTO main.THEMES (Id, Commentaires, Fichier) VALUES (?, ?, ?)",
                          {wordings[i], "abstract", notes[i]}))
                << db.lastError().toStdString();
            data.write(QString("nt%1.bnt").arg(notes[i]), "note " + QByteArray::number(notes[i]));
        }
    }

    // Every file of the data directory with its content.
    QMap<QString, QByteArray> snapshot() const {
        // Hidden files are included, so a leftover temporary file makes two snapshots differ.
        // Subdirectories are not.
        QMap<QString, QByteArray> all;
        for (const QString& name : QDir(data.base()).entryList(QDir::Files | QDir::Hidden)) {
            all[name] = data.read(name);
        }
        return all;
    }

    // Only queues the answer; nothing happens until a command shows the prompt. Several calls in a
    // row answer successive prompts in the order they were queued.
    void createNamed(const QString& name) {
        dialogs.onNext("Newf", [name](QDialog& d) {
            type(d, "Texte1", name);
            click(d, "Command3D2");
        });
    }

    ScriptedDialogHost::Message told(const QString& text) const {
        return {text, MessageIcon::Exclamation, title};
    }
    void expectMessages(const QList<ScriptedDialogHost::Message>& expected) const {
        // The count is checked first because the loop reads both lists by index. Messages have to
        // match in the order they were shown.
        ASSERT_EQ(dialogs.messages.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(dialogs.messages[i].text, expected[i].text);
            EXPECT_EQ(dialogs.messages[i].icon, expected[i].icon);
            EXPECT_EQ(dialogs.messages[i].title, expected[i].title);
        }
    }

    bool applyAppearance(const QString& folder) {
        // Noted before the read, so a folder whose appearance could not be read shows up in the
        // list too. Tests use this to see a failed attempt followed by the return to the open
        // folder.
        applied << folder;
        Appearance appearance(state, files);
        if (!appearance.read(folder)) {
            return false;
        }
        appearance.applyTo(editor);
        return true;
    }

    // Members are built from top to bottom, so sys stands before files, and commands comes last
    // because it is handed the state, the services, the window and the editor. The counters used
    // by the hooks also exist before it.
    DataDir data;
    ManualClock clock;
    ScriptedDialogHost dialogs;
    FailingSysCalls sys;
    Files files{sys};
    ProgramState state;
    QWidget mainWindow;
    EditorControl editor;
    QStringList applied;
    int reloads = 0;
    FolderCommands commands{
        state, Services{clock, dialogs, files},
        FolderCommands::Hooks{&mainWindow, &editor,
                              [this](const QString& folder) { return applyAppearance(folder); },
                              [this] { ++reloads; }}};
};

// First start

TEST_F(FolderCommandsTest, FirstStartCreatesTheProposedFolder) {
    // The freshly installed registry names the reserved folder "quillbox" with counter 0, and
    // reading it puts the program in the situation of a first start.
    ASSERT_TRUE(Registry(state, files).read());
    dialogs.onNext("Newf", [](QDialog& d) {
        auto* texte1 = d.findChild<QLineEdit*>("Texte1");
        ASSERT_NE(texte1, nullptr);
        EXPECT_EQ(texte1->text(), "Mynotes");
        // The design colours: there is no folder yet whose look it could take.
        EXPECT_EQ(texte1->palette().color(QPalette::Text), QColor(0, 0, 128));
        EXPECT_EQ(texte1->palette().color(QPalette::Base), QColor(0, 255, 255));
        click(d, "Command3D2");
    });
    ASSERT_TRUE(commands.firstFolder());
    EXPECT_EQ(state.currentFolder, "Mynotes");
    EXPECT_EQ(data.read("Mynotes.dat"), "0\r\n");
    EXPECT_EQ(data.read("Mynotes.org"), data.read("quillbox.org"));
    EXPECT_EQ(data.read("Mynotes.mdb"), data.read("quillbox.mdb"));
    EXPECT_TRUE(data.exists("Mynotes.ldb"));
    // The new folder replaces the reserved name on the first line while the counter stays at 0.
    EXPECT_EQ(data.read("quillbox.dat"), "Mynotes\r\n0\r\n\r\n\r\n");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Start-up applies the appearance and fills the window itself.
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(reloads, 0);
}

class FirstStartLeft : public FolderCommandsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(FirstStartLeft, EndsTheProgramAndMakesNothing) {
    ASSERT_TRUE(Registry(state, files).read());
    const auto before = snapshot();
    dialogs.onNext("Newf", [how = GetParam()](QDialog& d) { leave(d, "Command3D1", how); });
    EXPECT_FALSE(commands.firstFolder());
    EXPECT_EQ(snapshot(), before);
    // The state still holds the reserved name, so no folder has been opened by leaving the prompt.
    EXPECT_EQ(state.currentFolder, "quillbox");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstStartLeft,
                         ::testing::Values(Leave::Button, Leave::WindowSystem));

TEST_F(FolderCommandsTest, FirstStartAsksAgainAfterARefusedName) {
    ASSERT_TRUE(Registry(state, files).read());
    createNamed("quillbox");
    dialogs.onNext("Newf", [](QDialog& d) {
        // On a first start the prompt proposes "Mynotes" again after a refusal, while the New
        // command comes back with an empty field.
        EXPECT_EQ(d.findChild<QLineEdit*>("Texte1")->text(), "Mynotes");
        type(d, "Texte1", "Travail");
        click(d, "Command3D2");
    });
    ASSERT_TRUE(commands.firstFolder());
    expectMessages({told(reserved)});
    EXPECT_EQ(dialogs.shown, QStringList({"Newf", "Newf"}));
    EXPECT_EQ(state.currentFolder, "Travail");
    EXPECT_EQ(data.read("Travail.dat"), "0\r\n");
    EXPECT_EQ(data.read("quillbox.dat"), "Travail\r\n0\r\n\r\n\r\n");
}

// New folder: the name rules as the user meets them

struct Refusal {
    const char* typed;
    const char* message;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter; without
// it the struct would be printed as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << '"' << r.typed << '"';
}

class NewFolderRefusal : public FolderCommandsTest,
                         public ::testing::WithParamInterface<Refusal> {};

TEST_P(NewFolderRefusal, IsToldOnceAndThePromptComesBackEmpty) {
    runOn("Mynotes");
    // A second folder in lower case, which the parameter "WORK" must collide with although the
    // letter case differs.
    data.writeFolder("work", {});
    const auto before = snapshot();
    createNamed(QString::fromUtf8(GetParam().typed));
    // The second prompt has to be answered too, since a refusal asks again; cancelling it ends the
    // command.
    dialogs.onNext("Newf", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("Texte1")->text(), "");
        click(d, "Command3D1");
    });
    commands.newFolder();
    expectMessages({told(GetParam().message)});
    EXPECT_EQ(dialogs.shown, QStringList({"Newf", "Newf"}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(state.currentFolder, "Mynotes");
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(reloads, 0);
}

// The reserved name is checked first, then the length, then the rest. "quillbox" has to match in
// letter case to be called reserved, so "QUILLBOX" gets the general message. "a/b\c:d*e?" has ten
// characters and is told as too long, before its forbidden characters count. "Mynotes12" has nine,
// one more than allowed.
INSTANTIATE_TEST_SUITE_P(
    Names, NewFolderRefusal,
    ::testing::Values(
        // Only the first rule broken is told: "quillbox" is also the registry's own name.
        Refusal{"quillbox", "This name is reserved."},
        Refusal{"QUILLBOX", "Incorrect or already used."},
        Refusal{"Mynotes12", "This name is too long."},
        Refusal{"a/b\\c:d*e?", "This name is too long."},
        Refusal{"Mynotes", "Incorrect or already used."},
        Refusal{"MyNotes", "Incorrect or already used."},
        Refusal{"WORK", "Incorrect or already used."}, Refusal{"   ", "Incorrect or already used."},
        Refusal{" notes", "Incorrect or already used."},
        Refusal{"..", "Incorrect or already used."}, Refusal{"../x", "Incorrect or already used."},
        Refusal{"a|b", "Incorrect or already used."}));

TEST_F(FolderCommandsTest, EachRefusalIsToldInTurnUntilANameIsAccepted) {
    runOn("Mynotes");
    // Four names for four prompts. The first three each break a different rule, and "abcdefgh"
    // with its eight letters is as long as a name may be.
    for (const char* name : {"quillbox", "toolongname", "Mynotes", "abcdefgh"}) {
        createNamed(name);
    }
    commands.newFolder();
    expectMessages({told(reserved), told(tooLong), told(unusable)});
    EXPECT_EQ(state.currentFolder, "abcdefgh");
    EXPECT_EQ(data.read("abcdefgh.dat"), "0\r\n");
}

TEST_F(FolderCommandsTest, NewFolderIsCreatedRecordedAndShown) {
    runOn("Mynotes");
    dialogs.onNext("Newf", [](QDialog& d) {
        auto* texte1 = d.findChild<QLineEdit*>("Texte1");
        ASSERT_NE(texte1, nullptr);
        EXPECT_EQ(texte1->text(), "");
        // Red on green is what runOn gave the editor: with a folder open, the prompt takes its
        // look from there and not from the design colours.
        EXPECT_EQ(texte1->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_EQ(texte1->palette().color(QPalette::Base), QColor(0, 128, 0));
        // Goes through real key events rather than the type helper, so that the Enter key below
        // reaches the dialog in the way a user's would.
        QTest::keyClicks(texte1, "Travail");
        // Enter creates as the button does.
        QTest::keyClick(texte1, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    commands.newFolder();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(state.currentFolder, "Travail");
    EXPECT_EQ(data.read("Travail.dat"), "0\r\n");
    EXPECT_EQ(data.read("Travail.org"), data.read("quillbox.org"));
    EXPECT_EQ(data.read("Travail.mdb"), data.read("quillbox.mdb"));
    EXPECT_TRUE(data.exists("Travail.ldb"));
    // The note counter belongs to the registry and not to a folder, so 12 carries over to the new
    // one.
    EXPECT_EQ(data.read("quillbox.dat"), "Travail\r\n12\r\n\r\n\r\n");
    EXPECT_FALSE(data.exists("quillbox.old"));
    EXPECT_EQ(applied, QStringList({"Travail"}));
    EXPECT_EQ(editor.backColor(), QColor(0, 0, 128)); // the template's look
    EXPECT_EQ(reloads, 1);
}

TEST_F(FolderCommandsTest, ANameWithACommaIsReadBackWhole) {
    runOn("Mynotes");
    createNamed("a,b");
    commands.newFolder();
    // A second state read from the file plays the restart. The comma must not cut the name in two,
    // which would leave "a" as the folder.
    ProgramState restarted;
    restarted.baseDir = data.base();
    ASSERT_TRUE(Registry(restarted, files).read());
    EXPECT_EQ(restarted.currentFolder, "a,b");
    EXPECT_EQ(restarted.counter, 12);
}

class NewFolderLeft : public FolderCommandsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(NewFolderLeft, ChangesNothing) {
    runOn("Mynotes");
    const auto before = snapshot();
    dialogs.onNext("Newf", [how = GetParam()](QDialog& d) {
        // A valid name is typed before leaving, so that the text left in the field is what must be
        // ignored.
        type(d, "Texte1", "Travail");
        leave(d, "Command3D1", how);
    });
    commands.newFolder();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(state.currentFolder, "Mynotes");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(reloads, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, NewFolderLeft,
                         ::testing::Values(Leave::Button, Leave::WindowSystem));

TEST_F(FolderCommandsTest, AFolderThatCannotBeMadeIsToldAndLeavesNoPart) {
    runOn("Mynotes");
    // Without the template database the create cannot finish. The snapshot is taken after this
    // removal, so it shows the directory exactly as the command finds it.
    QFile::remove(data.path("quillbox.mdb"));
    const auto before = snapshot();
    createNamed("Travail");
    commands.newFolder();
    expectMessages({told("The files of the folder Travail could not be created.")});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(state.currentFolder, "Mynotes");
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(reloads, 0);
}

// Open folder

TEST_F(FolderCommandsTest, OpenOffersEveryFolderAndOpensTheChosenOne) {
    runOn("Mynotes");
    makeFolder("Work", {20, 21});
    dialogs.onNext("OpenDos", [this](QDialog& d) {
        // These checks run while the dialog is open. The registry has its hidden name at that
        // point, which keeps quillbox.dat out of the list of .dat files offered as folders.
        EXPECT_TRUE(data.exists("quillbox.tra"));
        EXPECT_FALSE(data.exists("quillbox.dat"));
        EXPECT_EQ(entries(d, "Fichier1"), QStringList({"Mynotes.dat", "Work.dat"}));
        auto* list = d.findChild<QListWidget*>("Fichier1");
        EXPECT_EQ(list->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 128, 0));
        // The dots stand until an entry is highlighted; then the caption gives the folder's name
        // and its number of themes.
        EXPECT_EQ(caption(d, "Caract"), "...");
        highlight(d, "Work.dat");
        EXPECT_EQ(caption(d, "Caract"), "Work : 2 themes.");
        click(d, "Command3D1");
    });
    commands.openFolder();
    EXPECT_EQ(state.currentFolder, "Work");
    EXPECT_EQ(data.read("quillbox.dat"), "Work\r\n12\r\n\r\n\r\n");
    // Neither the hidden name nor the copy used during a rewrite may remain, and the registry must
    // be back under its usual name with the new folder in it.
    EXPECT_FALSE(data.exists("quillbox.tra"));
    EXPECT_FALSE(data.exists("quillbox.old"));
    EXPECT_EQ(applied, QStringList({"Work"}));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FolderCommandsTest, OpeningTheOpenFolderReloadsIt) {
    runOn("Mynotes");
    dialogs.onNext("OpenDos", [](QDialog& d) {
        highlight(d, "Mynotes.dat");
        click(d, "Command3D1");
    });
    commands.openFolder();
    EXPECT_EQ(state.currentFolder, "Mynotes");
    EXPECT_EQ(data.read("quillbox.dat"), "Mynotes\r\n12\r\n\r\n\r\n");
    // Choosing the folder that is already open is not treated as a cancel: look and window are
    // loaded again, while the registry's content stays the same.
    EXPECT_EQ(applied, QStringList({"Mynotes"}));
    EXPECT_EQ(reloads, 1);
}

class OpenLeft : public FolderCommandsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(OpenLeft, ChangesNothing) {
    runOn("Mynotes");
    makeFolder("Work", {20});
    const auto before = snapshot();
    dialogs.onNext("OpenDos", [how = GetParam()](QDialog& d) {
        // Open without a highlighted entry does nothing.
        click(d, "Command3D1");
        EXPECT_TRUE(d.isVisible());
        // An entry is highlighted before leaving, so the test shows that a highlight alone opens
        // nothing.
        highlight(d, "Work.dat");
        leave(d, "Command3D2", how);
    });
    commands.openFolder();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(state.currentFolder, "Mynotes");
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(reloads, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenLeft, ::testing::Values(Leave::Button, Leave::WindowSystem));

TEST_F(FolderCommandsTest, CaractShowsTheCountOfTheHighlightedFolder) {
    runOn("Mynotes");
    data.writeFolder("Zero", {});
    data.writeFolder("One", {"a"});
    data.writeFolder("Two", {"a", "b"});
    // An empty list file has no count to read, so its caption is expected to be blank instead of
    // saying zero themes.
    data.write("Blank.dat", "");
    QStringList shown;
    dialogs.onNext("OpenDos", [&shown](QDialog& d) {
        for (const char* entry : {"Zero.dat", "One.dat", "Two.dat", "Blank.dat", "Mynotes.dat"}) {
            highlight(d, entry);
            shown << caption(d, "Caract");
        }
        click(d, "Command3D2");
    });
    commands.openFolder();
    // The singular is used for 0 and 1 and the plural from 2 on.
    EXPECT_EQ(shown, QStringList({"Zero : 0 theme.", "One : 1 theme.", "Two : 2 themes.", "",
                                  "Mynotes : 1 theme."}));
}

TEST_F(FolderCommandsTest, NoFolderLooksChosenUntilOneIsAndTheChosenOneShowsItsCount) {
    runOn("Mynotes");
    makeFolder("Alpha", {3, 4});
    dialogs.onNext("OpenDos", [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("Fichier1");
        ASSERT_NE(list, nullptr);
        // The user tabs into the list: no entry is drawn as the current one.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &focus);
        EXPECT_EQ(list->currentItem(), nullptr);
        EXPECT_EQ(caption(d, "Caract"), "...");
        // With no current entry the button must do nothing, and the dialog stays open for the key
        // press that follows.
        click(d, "Command3D1");
        EXPECT_TRUE(d.isVisible());
        // The first arrow key chooses the first folder, which then shows its count.
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), "Alpha.dat");
        EXPECT_TRUE(list->currentItem()->isSelected());
        EXPECT_EQ(caption(d, "Caract"), "Alpha : 2 themes.");
        click(d, "Command3D1");
    });
    commands.openFolder();
    EXPECT_EQ(state.currentFolder, "Alpha");
}

TEST_F(FolderCommandsTest, AFolderThatCannotBeShownIsNotOpened) {
    runOn("Mynotes");
    // This folder has a list but no .org file, so it is offered in the dialog and fails only when
    // its appearance is to be read.
    data.write("Broken.dat", "0\r\n");
    dialogs.onNext("OpenDos", [](QDialog& d) {
        highlight(d, "Broken.dat");
        click(d, "Command3D1");
    });
    commands.openFolder();
    expectMessages({told("The file " + data.path("Broken.org") + " is missing or unreadable.")});
    EXPECT_EQ(state.currentFolder, "Mynotes");
    // The registry must still name the folder that was open before, so that the next start does
    // not run into the broken one.
    EXPECT_EQ(data.read("quillbox.dat"), "Mynotes\r\n12\r\n\r\n\r\n");
    EXPECT_FALSE(data.exists("quillbox.tra"));
    // The open folder's look is put back.
    EXPECT_EQ(applied, QStringList({"Broken", "Mynotes"}));
    EXPECT_EQ(reloads, 0);
}

// Delete folder

TEST_F(FolderCommandsTest, DeleteTakesEveryFileOfTheChosenFolderAndNothingElse) {
    runOn("Mynotes");
    makeFolder("Old", {5, 7});
    // The vocal comment and the journal are not shown in the confirmation list below, yet they
    // belong to the folder and must go with it.
    data.write("nt7.wav", "RIFF");
    data.write("Old.mdb-journal", "journal");
    makeFolder("Keep", {9});
    data.write("nt9.wav", "RIFF");
    const auto before = snapshot();
    dialogs.onNext("OpenDos", [this](QDialog& d) {
        EXPECT_TRUE(data.exists("quillbox.tra"));
        EXPECT_TRUE(data.exists("Mynotes.tra"));
        EXPECT_FALSE(data.exists("quillbox.dat"));
        EXPECT_FALSE(data.exists("Mynotes.dat"));
        // The open folder is missing from the choice because its own list is renamed to
        // Mynotes.tra while the dialog is up.
        EXPECT_EQ(entries(d, "Fichier1"), QStringList({"Keep.dat", "Old.dat"}));
        highlight(d, "Old.dat");
        EXPECT_EQ(caption(d, "Caract"), "Old : 2 themes.");
        click(d, "Command3D1");
    });
    dialogs.onNext("Suppression", [this](QDialog& d) {
        EXPECT_TRUE(data.exists("quillbox.tra"));
        EXPECT_TRUE(data.exists("Mynotes.tra"));
        EXPECT_EQ(caption(d, "Dossier"), "Old");
        // The notes come first and the folder's own files after them, with the theme list last.
        EXPECT_EQ(entries(d, "Liste"),
                  QStringList({"nt5.bnt", "nt7.bnt", "Old.mdb", "Old.ldb", "Old.org", "Old.dat"}));
        click(d, "Command3D1");
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(entries(d, "Liste").isEmpty());
    });
    commands.deleteFolder();
    // The expected directory is the earlier snapshot minus the folder's files. remove returns how
    // many entries it took out, so the check in the loop also proves that each of these files was
    // there to begin with.
    auto expected = before;
    for (const char* gone : {"nt5.bnt", "nt7.bnt", "nt7.wav", "Old.mdb", "Old.mdb-journal",
                             "Old.ldb", "Old.org", "Old.dat"}) {
        EXPECT_TRUE(expected.remove(gone)) << gone;
    }
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(state.currentFolder, "Mynotes");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The open folder is not touched by the delete, so there is nothing to apply or reload.
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(reloads, 0);
}

TEST_F(FolderCommandsTest, AFolderNamedLikeANoteLeavesThatNotesVocalCommentAlone) {
    runOn("Mynotes"); // its theme has note 1
    data.write("nt1.wav", "RIFF");
    // The folder's files are nt1.dat, nt1.mdb and so on, sharing their stem with note 1 of the
    // open folder. Matching by stem alone would take nt1.bnt and nt1.wav along; what may go are
    // the folder's own files and its note 4.
    makeFolder("nt1", {4});
    dialogs.onNext("OpenDos", [](QDialog& d) {
        highlight(d, "nt1.dat");
        click(d, "Command3D1");
    });
    dialogs.onNext("Suppression", [](QDialog& d) { click(d, "Command3D1"); });
    commands.deleteFolder();
    EXPECT_FALSE(data.exists("nt1.mdb"));
    EXPECT_FALSE(data.exists("nt4.bnt"));
    EXPECT_TRUE(data.exists("nt1.bnt"));
    EXPECT_TRUE(data.exists("nt1.wav"));
}

TEST_F(FolderCommandsTest, AFileAlreadyGoneIsSkipped) {
    runOn("Mynotes");
    makeFolder("Old", {5, 7});
    // One of the folder's own files and one note are missing. A file that is already gone counts
    // as deleted, so no message appears and the rest is still removed.
    QFile::remove(data.path("Old.ldb"));
    QFile::remove(data.path("nt5.bnt"));
    dialogs.onNext("OpenDos", [](QDialog& d) {
        highlight(d, "Old.dat");
        click(d, "Command3D1");
    });
    dialogs.onNext("Suppression", [](QDialog& d) { click(d, "Command3D1"); });
    commands.deleteFolder();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    for (const char* gone : {"nt7.bnt", "Old.mdb", "Old.org", "Old.dat"}) {
        EXPECT_FALSE(data.exists(gone)) << gone;
    }
    EXPECT_TRUE(data.exists("quillbox.dat"));
    EXPECT_TRUE(data.exists("Mynotes.dat"));
}

TEST_F(FolderCommandsTest, EventuallyNoDeletesNothingAndTheNextListIsFresh) {
    runOn("Mynotes");
    makeFolder("Old", {5});
    const auto before = snapshot();
    const QStringList listed = {"nt5.bnt", "Old.mdb", "Old.ldb", "Old.org", "Old.dat"};
    // The second round would show ten entries instead of five if the list kept those of the first.
    for (Leave how : {Leave::Button, Leave::WindowSystem}) {
        dialogs.onNext("OpenDos", [](QDialog& d) {
            highlight(d, "Old.dat");
            click(d, "Command3D1");
        });
        // Capturing by reference is fine here because the handler runs inside deleteFolder, in the
        // same round of the loop that owns "how".
        dialogs.onNext("Suppression", [&](QDialog& d) {
            EXPECT_EQ(entries(d, "Liste"), listed);
            leave(d, "Command3D2", how);
            EXPECT_TRUE(entries(d, "Liste").isEmpty());
        });
        commands.deleteFolder();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(dialogs.shown, QStringList({"OpenDos", "Suppression", "OpenDos", "Suppression"}));
}

class DeleteLeft : public FolderCommandsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(DeleteLeft, ShowsNoListAndPutsTheNamesBack) {
    runOn("Mynotes");
    makeFolder("Old", {5});
    const auto before = snapshot();
    dialogs.onNext("OpenDos", [how = GetParam()](QDialog& d) {
        // A folder is highlighted but not confirmed, so the second dialog must not appear. The
        // equal snapshots show that registry and open folder have their names back.
        highlight(d, "Old.dat");
        leave(d, "Command3D2", how);
    });
    commands.deleteFolder();
    EXPECT_EQ(dialogs.shown, QStringList({"OpenDos"}));
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, DeleteLeft, ::testing::Values(Leave::Button, Leave::WindowSystem));

TEST_F(FolderCommandsTest, TheOpenFolderIsNeverDeleted) {
    runOn("Mynotes");
    // A copy of the open folder's list under another letter case is offered all the same.
    data.write("MYNOTES.DAT", data.read("Mynotes.dat"));
    const auto before = snapshot();
    dialogs.onNext("OpenDos", [](QDialog& d) {
        highlight(d, "MYNOTES.DAT");
        click(d, "Command3D1");
    });
    commands.deleteFolder();
    EXPECT_EQ(dialogs.shown, QStringList({"OpenDos"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

// Files that will not do what they are told

TEST_F(FolderCommandsTest, ARegistryThatCannotGetItsNameBackIsReportedAndKept) {
    runOn("Mynotes");
    dialogs.onNext("OpenDos", [this](QDialog& d) {
        click(d, "Command3D2");
        // Armed inside the handler and after the click, so that the renames made before the dialog
        // do not count and call 1 is the first one after it.
        sys.failCall(1); // the rename that gives the registry its name back
    });
    commands.openFolder();
    EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Rename);
    expectMessages(
        {told("The file " + data.path("quillbox.tra") + " could not be renamed quillbox.dat.")});
    // The registry's content must survive under the hidden name, since the next start has nothing
    // else to restore it from.
    EXPECT_EQ(data.read("quillbox.tra"), "Mynotes\r\n12\r\n\r\n\r\n");
    // The next start finds it under its hidden name.
    Recovery(state, files).registry();
    EXPECT_EQ(data.read("quillbox.dat"), "Mynotes\r\n12\r\n\r\n\r\n");
}

// A rename the disk did not confirm has still taken place: the command goes on under the new
// names and puts them back at its end, instead of leaving the registry hidden for the whole run.
TEST_F(FolderCommandsTest, ARenameTheDiskDidNotConfirmIsFollowedAndPutBack) {
    runOn("Mynotes");
    const auto before = snapshot();
    dialogs.onNext("OpenDos", [this](QDialog& d) {
        EXPECT_TRUE(data.exists("quillbox.tra"));
        EXPECT_TRUE(data.exists("Mynotes.tra"));
        click(d, "Command3D2");
    });
    // Counted from the start of the command, as the failure is armed before deleteFolder and not
    // inside the dialog's handler.
    sys.failCall(3); // the sync of the directory after the registry was hidden
    commands.deleteFolder();
    EXPECT_EQ(dialogs.shown, QStringList({"OpenDos"}));
    expectMessages({told("Disk error: the file " + data.path("quillbox.dat") +
                         " was renamed quillbox.tra, but the disk did not confirm it.")});
    // Both names are put back in spite of the failed sync, so the message is the one lasting trace
    // of it.
    EXPECT_EQ(snapshot(), before);
}

// The folder's list took its marker name but the disk did not confirm it: the folder is out of
// reach all the same, so the delete goes on, and the lost sync is told as the registry's is.
TEST_F(FolderCommandsTest, AMarkerTheDiskDidNotConfirmIsToldAndTheDeleteGoesOn) {
    // Both errors must lead to the same outcome. The folder is built again in each round because
    // the round before has deleted it.
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(error);
        runOn("Mynotes");
        deleteOldFailingFirst(FailingSysCalls::Call::Fsync, error);
        EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Fsync);
        expectMessages({told("Disk error: the file " + data.path("Old.dat") +
                             " was renamed Old.del, but the disk did not confirm it.")});
        for (const char* gone :
             {"Old.dat", "Old.del", "Old.mdb", "Old.org", "nt5.bnt", "nt7.bnt"}) {
            EXPECT_FALSE(data.exists(gone)) << gone;
        }
        EXPECT_TRUE(data.exists("Mynotes.dat"));
        EXPECT_TRUE(data.exists("quillbox.dat"));
        // Cleared at the end of the round, since expectMessages compares the whole list collected
        // so far.
        dialogs.messages.clear();
    }
}

TEST_F(FolderCommandsTest, DeleteGoesNoFurtherWhenTheOpenFolderCannotBeHidden) {
    runOn("Mynotes");
    // Without this file the rename of the open folder's list fails. The registry has been hidden
    // by then, so the equal snapshots below show that it was given its name back.
    QFile::remove(data.path("Mynotes.dat"));
    const auto before = snapshot();
    commands.deleteFolder();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    expectMessages(
        {told("The file " + data.path("Mynotes.dat") + " could not be renamed Mynotes.tra.")});
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FolderCommandsTest, AFileThatCannotBeDeletedStopsTheDeletionAndIsReported) {
    runOn("Mynotes");
    makeFolder("Old", {5, 7});
    data.write("nt7.wav", "RIFF");
    // A directory under the lock file's name cannot be deleted as a file.
    QFile::remove(data.path("Old.ldb"));
    // The directory has content too, so removing it as an empty directory would fail as well.
    ASSERT_TRUE(QDir().mkpath(data.path("Old.ldb/inside")));
    dialogs.onNext("OpenDos", [](QDialog& d) {
        highlight(d, "Old.dat");
        click(d, "Command3D1");
    });
    dialogs.onNext("Suppression", [](QDialog& d) { click(d, "Command3D1"); });
    commands.deleteFolder();
    expectMessages({told("The file " + data.path("Old.ldb") + " could not be deleted.")});
    // Deletion runs through the notes, then the database, and stops at Old.ldb. Old.dat is gone
    // because it was renamed to Old.del at the start, and Old.org is still there because it comes
    // after the file that failed.
    for (const char* gone : {"nt5.bnt", "nt7.bnt", "nt7.wav", "Old.mdb", "Old.dat"}) {
        EXPECT_FALSE(data.exists(gone)) << gone;
    }
    // The folder went out of reach before its first file was deleted: it is no longer offered,
    // its name cannot be taken by a new folder, and the next start finishes the delete.
    for (const char* kept : {"Old.del", "Old.org", "quillbox.dat", "Mynotes.dat"}) {
        EXPECT_TRUE(data.exists(kept)) << kept;
    }
    createNamed("Old");
    // The name is refused and the prompt comes back, so a second answer is needed to leave it.
    dialogs.onNext("Newf", [](QDialog& d) { click(d, "Command3D1"); });
    commands.newFolder();
    expectMessages(
        {told("The file " + data.path("Old.ldb") + " could not be deleted."), told(unusable)});
    // The run ends without saying it ended cleanly, so the next start looks for the delete.
    Recovery::markCleanEnd(state, files);
    EXPECT_FALSE(data.exists(Recovery::cleanEndName));
    // With the directory out of the way nothing blocks the delete any more, and the next Recovery
    // can remove Old.org and the marker.
    QDir(data.path("Old.ldb")).removeRecursively();
    Recovery next(state, files);
    next.takeCleanEnd();
    next.folderDeletes();
    for (const char* gone : {"Old.del", "Old.org", "Old.ldb"}) {
        EXPECT_FALSE(data.exists(gone)) << gone;
    }
    EXPECT_TRUE(data.exists("nt1.bnt"));
}

// New, Open and Delete failing as a disk error or a full disk would, at one call each; every call
// of the writes beneath is failed by the tests of the folder's files and of the registry.

TEST_F(FolderCommandsTest, ANewFolderWhoseRegistryCannotBeWrittenLeavesNoPart) {
    runOn("Mynotes");
    // Taken once for both rounds, so the second comparison also shows that the first failure left
    // nothing behind.
    const auto before = snapshot();
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        dialogs.messages.clear();
        createNamed("Travail");
        // The first swap of names is the registry's: its new content takes the name from the old
        // one, once the folder's other files, new ones, are copied.
        sys.failFirst(FailingSysCalls::Call::Exchange, error);
        commands.newFolder();
        EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Exchange);
        // Disarmed after failed() has been read and before the next round arms its own error.
        sys.failCall(0);
        expectMessages({told("The files of the folder Travail could not be created.")});
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(state.currentFolder, "Mynotes");
        EXPECT_TRUE(applied.isEmpty());
        EXPECT_EQ(reloads, 0);
    }
}

TEST_F(FolderCommandsTest, AnOpenedFolderTheRegistryCannotNameIsNotOpened) {
    runOn("Mynotes");
    makeFolder("Alpha", {5});
    const auto before = snapshot();
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        dialogs.messages.clear();
        applied.clear();
        dialogs.onNext("OpenDos", [&](QDialog& d) {
            highlight(d, "Alpha.dat");
            // Armed before the click, when the registry is already hidden, so the exchange that
            // fails is the one writing the new folder's name into it.
            sys.failFirst(FailingSysCalls::Call::Exchange, error);
            click(d, "Command3D1");
        });
        commands.openFolder();
        EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Exchange);
        sys.failCall(0);
        // The message gives the hidden name, because the registry is rewritten as quillbox.tra
        // before it gets its usual name back.
        expectMessages({told("The file " + data.path("quillbox.tra") + " could not be written.")});
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(state.currentFolder, "Mynotes");
        // The look of the chosen folder is applied before the registry is written, so when the
        // write fails the open folder's look has to be applied again.
        EXPECT_EQ(applied, QStringList({"Alpha", "Mynotes"}));
        EXPECT_EQ(reloads, 0);
    }
}

TEST_F(FolderCommandsTest, AFolderFileThatCannotBeDeletedIsToldAndTheNextStartFinishes) {
    runOn("Mynotes");
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        dialogs.messages.clear();
        deleteOldFailingFirst(FailingSysCalls::Call::Unlink, error);
        EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Unlink);
        sys.failCall(0);
        // nt5.bnt is the first file to be deleted, so the first failing unlink is told under its
        // name and the other files stay.
        expectMessages({told("The file " + data.path("nt5.bnt") + " could not be deleted.")});
        // Out of reach, nothing of it deleted yet, the open folder and the registry back.
        EXPECT_FALSE(data.exists("Old.dat"));
        for (const char* kept : {"Old.del", "Old.mdb", "Old.org", "nt5.bnt", "nt7.bnt",
                                 "Mynotes.dat", "quillbox.dat"}) {
            EXPECT_TRUE(data.exists(kept)) << kept;
        }
        EXPECT_FALSE(data.exists("quillbox.tra"));
        EXPECT_EQ(Files::leftoverTemporaries(files.names(data.base())), QStringList());
        // Finishes the delete from the marker alone, and leaves the directory ready for the next
        // error to build Old again.
        Recovery(state, files).folderDeletes();
        for (const char* gone : {"Old.del", "Old.mdb", "Old.org", "nt5.bnt", "nt7.bnt"}) {
            EXPECT_FALSE(data.exists(gone)) << gone;
        }
    }
}

TEST_F(FolderCommandsTest, AFolderFileDeletedWithoutTheDiskConfirmingItIsToldAndTheDeleteGoesOn) {
    runOn("Mynotes");
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        dialogs.messages.clear();
        makeFolder("Old", {5, 7});
        dialogs.onNext("OpenDos", [](QDialog& d) {
            highlight(d, "Old.dat");
            click(d, "Command3D1");
        });
        dialogs.onNext("Suppression", [this, error](QDialog& d) {
            click(d, "Command3D1");
            // The sync of the directory after the first note is deleted.
            sys.failFirstAfter(FailingSysCalls::Call::Unlink, FailingSysCalls::Call::Fsync, error);
        });
        commands.deleteFolder();
        EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Fsync);
        sys.failCall(0);
        // An unconfirmed delete is told in other words than a failed one: the file is gone from
        // the directory, so the command goes on with the remaining files.
        expectMessages({told("Disk error: the file " + data.path("nt5.bnt") +
                             " was deleted, but the disk did not confirm it.")});
        for (const char* gone :
             {"Old.dat", "Old.del", "Old.mdb", "Old.org", "nt5.bnt", "nt7.bnt"}) {
            EXPECT_FALSE(data.exists(gone)) << gone;
        }
        for (const char* kept : {"Mynotes.dat", "quillbox.dat"}) {
            EXPECT_TRUE(data.exists(kept)) << kept;
        }
        // Nothing of the folder remains, marker included, so the next start has no delete to
        // finish.
        EXPECT_FALSE(state.leftForNextStart);
    }
}

// The dialogs as designed

TEST_F(FolderCommandsTest, DialogsStandOverTheMainWindowWithTheirControlsInPlaceAndNamed) {
    runOn("Mynotes");
    makeFolder("Old", {5});
    const QPoint window = mainWindow.pos();
    // Records a missing bar as a failure and returns an empty text, so that the comparison fails
    // as well instead of the test crashing.
    const auto captionBar = [](QDialog& d, const char* name) {
        auto* bar = d.findChild<QWidget*>(name);
        EXPECT_NE(bar, nullptr) << name;
        return bar != nullptr ? bar->findChild<QLabel*>("CaptionTitle")->text() : QString();
    };
    const auto expectSound = [](QDialog& d) {
        EXPECT_EQ(layoutFaults(d), QStringList()) << d.objectName().toStdString();
        EXPECT_EQ(unnamedControls(d), QStringList()) << d.objectName().toStdString();
    };
    dialogs.onNext("Newf", [&](QDialog& d) {
        EXPECT_EQ(d.size(), QSize(twips::toPx(8760), twips::toPx(1080)));
        // The position is the main window's plus a fixed offset, both given in pixels after
        // conversion from twips.
        EXPECT_EQ(d.pos(), window + twips::point(360, 1680));
        EXPECT_EQ(captionBar(d, "vsInForm1"), "NEW FOLDER");
        expectSound(d);
        click(d, "Command3D1");
    });
    commands.newFolder();
    for (const char* command : {"Open", "Delete"}) {
        // The word is captured by copy because these handlers run after the loop has ended, when
        // its variable no longer exists. The lambdas taken by reference live until the end of the
        // test.
        dialogs.onNext("OpenDos", [&, command](QDialog& d) {
            EXPECT_EQ(d.size(), QSize(twips::toPx(3720), twips::toPx(5800)));
            EXPECT_EQ(d.pos(), window + twips::point(120, 600));
            EXPECT_EQ(captionBar(d, "vsInForm1"), QString(command) == "Open"
                                                      ? "Open an existing folder..."
                                                      : "Delete a folder...");
            EXPECT_EQ(d.findChild<QAbstractButton*>("Command3D1")->text(), command);
            expectSound(d);
            highlight(d, "Old.dat");
            // Open is cancelled so that the current folder stays as it is, while Delete is
            // accepted because the confirmation dialog appears only then.
            click(d, QString(command) == "Open" ? "Command3D2" : "Command3D1");
        });
    }
    dialogs.onNext("Suppression", [&](QDialog& d) {
        EXPECT_EQ(d.size(), QSize(twips::toPx(3720), twips::toPx(5800)));
        EXPECT_EQ(d.pos(), window + twips::point(120, 600));
        EXPECT_NE(d.findChild<QWidget*>("Suppr"), nullptr);
        expectSound(d);
        // Declines the delete: this test is about how the dialogs look, and Old may stay.
        click(d, "Command3D2");
    });
    // Open runs before Delete to match the order in which the two OpenDos handlers were queued.
    commands.openFolder();
    commands.deleteFolder();
    EXPECT_EQ(dialogs.shown, QStringList({"Newf", "OpenDos", "OpenDos", "Suppression"}));
}

} // namespace
} // namespace qb::test
