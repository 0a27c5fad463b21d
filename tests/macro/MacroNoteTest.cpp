/*
 * Tests how Save and Exit of the macro editor put the note into nt1.bnt and how the main window
 * returns afterwards. Save writes only a modified text and leaves the window open; Exit writes an
 * unchanged text too, closes the window and gives the main window back. When the write fails, Save
 * reports it in a message, while Exit asks whether to stay or to leave without the text. Writes
 * are made to fail through sys, in one test at each call in turn, to show that the old file
 * survives.
 */
#include "macro/MacroNote.h"
#include "tests/macro/MacroFixture.h"
#include "themes/ThemeSelection.h"

#include <QMessageBox>

#include <cerrno>
#include <cstring>

namespace qb::test {
namespace {

class Note : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        ASSERT_NE(open(), nullptr);
    }
    // The main window as Exit must leave it.
    void expectMainWindowBack(const QByteArray& note) {
        EXPECT_EQ(rig.macroEditor.window(), nullptr);
        EXPECT_FALSE(rig.window.isMinimized());
        EXPECT_TRUE(rig.window.isEnabled());
        EXPECT_EQ(rig.callingWindows.macroActive(), 0);
        EXPECT_EQ(&rig.callingWindows.current().window, &rig.window);
        EXPECT_EQ(data.read("nt1.bnt"), note);
        // The file has CR LF where the editor has a single line feed, so the expected bytes are
        // converted before comparing.
        EXPECT_EQ(rig.Editor->toPlainText(), QString::fromUtf8(note).replace("\r\n", "\n"));
        EXPECT_FALSE(rig.Editor->note().isModified());
    }
    // A QPointer turns null when its window is destroyed, so a test can tell a hidden window from
    // a deleted one.
    QPointer<MacroText> watch() { return QPointer<MacroText>(&macro()); }
};

TEST_F(Note, SaveWritesOnlyAChangedText) {
    // A file changed behind the editor's back shows whether Save wrote it.
    data.write("nt1.bnt", "changed on disk");
    choose(macro().mnuSave);
    EXPECT_EQ(data.read("nt1.bnt"), "changed on disk");

    typeInMacro("new ");
    choose(macro().mnuSave);
    EXPECT_EQ(data.read("nt1.bnt"), "new apple note\r\nline 2");
    EXPECT_FALSE(meditor().note().isModified());

    // The Save before has cleared the modified flag, so the next one must leave the file alone
    // again.
    data.write("nt1.bnt", "changed on disk");
    choose(macro().mnuSave);
    EXPECT_EQ(data.read("nt1.bnt"), "changed on disk");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(macro().isVisible());
    // Both windows show the one document of the note.
    EXPECT_EQ(rig.Editor->toPlainText(), "new apple note\nline 2");
}

TEST_F(Note, ExitAlwaysWritesAndTheMainEditorShowsTheFile) {
    data.write("nt1.bnt", "changed on disk");
    QPointer<MacroText> gone = watch();
    choose(macro().mnuQuit);
    expectMainWindowBack("apple note\r\nline 2");
    // The window is hidden but still exists, so the pointer may be used here; the deletion has
    // happened only after settle().
    EXPECT_FALSE(gone->isVisible());
    settle();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(Note, ExitKeepsWhatWasTyped) {
    // The accented letters take two bytes each in UTF-8, so the check of the file also covers the
    // encoding.
    meditor().insertPlainText("Été ");
    choose(macro().mnuQuit);
    expectMainWindowBack("Été apple note\r\nline 2");
    EXPECT_EQ(rig.Liste->text(), "Apple");
}

TEST_F(Note, ClosingTheWindowBySystemMeansRunsExit) {
    typeInMacro("closed ");
    QPointer<MacroText> gone = watch();
    EXPECT_FALSE(macro().close()); // the window itself stays: Exit hides it
    expectMainWindowBack("closed apple note\r\nline 2");
    settle();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(Note, ANoteThatCannotBeSavedStaysInTheWindow) {
    typeInMacro("kept ");
    sys.failCall(1); // as a full disk would
    choose(macro().mnuSave);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QString(MacroNote::notWritten).arg(data.path("nt1.bnt")));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].title, "Quillbox 2.20");
    EXPECT_TRUE(macro().isVisible());
    EXPECT_EQ(meditor().toPlainText(), "kept apple note\nline 2");
    EXPECT_TRUE(meditor().note().isModified());
    EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2");

    // The failure was for one call only. The modified flag checked above is still set, so a second
    // Save writes.
    choose(macro().mnuSave);
    EXPECT_EQ(data.read("nt1.bnt"), "kept apple note\r\nline 2");
}

TEST_F(Note, ExitThatCannotWriteAsksAndStaysUntilTheNoteIsWritten) {
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "closed by the window system" : "Exit");
        // The window stays open between the rounds, so the second one starts with the first "kept
        // " still in the text and ends with two.
        typeInMacro("kept ");
        sys.failCall(1);
        QString asked;
        dialogs.onNext(MacroNote::questionName, [&](QDialog& d) {
            asked = static_cast<QMessageBox&>(d).text();
            click(d, MacroNote::stayName);
        });
        if (byClose) {
            macro().close();
        } else {
            choose(macro().mnuQuit);
        }
        EXPECT_EQ(asked, QString(MacroNote::notWrittenOnExit).arg(data.path("nt1.bnt")));
        ASSERT_NE(rig.macroEditor.window(), nullptr);
        EXPECT_TRUE(macro().isVisible());
        EXPECT_FALSE(rig.window.isEnabled());
        EXPECT_TRUE(rig.window.isMinimized());
        EXPECT_EQ(rig.callingWindows.macroActive(), 1);
        EXPECT_TRUE(meditor().toPlainText().endsWith("kept apple note\nline 2"));
        EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2");
    }
    choose(macro().mnuQuit);
    expectMainWindowBack("kept kept apple note\r\nline 2");
}

TEST_F(Note, ExitFailingAtAnyCallOfItsWriteKeepsTheOldNoteAndTheText) {
    typeInMacro("new ");
    // n is the number of the system call that fails. If a write made three calls, rounds 1 to 3
    // would each fail at another step, and in round 4 nothing would fail, the note would be
    // written and the loop would end. The number of calls need not be known here.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        sys.failCall(n);
        dialogs.onNext(MacroNote::questionName, [](QDialog& d) { click(d, MacroNote::stayName); });
        choose(macro().mnuQuit);
        if (!sys.failed()) {
            break; // the write no longer reaches the failing call
        }
        ASSERT_NE(rig.macroEditor.window(), nullptr);
        EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2");
        EXPECT_EQ(meditor().toPlainText(), "new apple note\nline 2");
        // Each failed round asks exactly once, so the count equals n.
        EXPECT_EQ(dialogs.shown.count(MacroNote::questionName), n);
    }
    expectMainWindowBack("new apple note\r\nline 2");
}

// Save and Exit failing as a disk error or a full disk would: the user is told, the note file keeps
// its old content with no temporary beside it, and the text stays to be written.
TEST_F(Note, SaveAndExitThatCannotWriteTellTheUserAndLeaveTheOldNote) {
    for (const bool exit : {false, true}) {
        for (const int error : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(exit ? "Exit" : "Save") + ": " + std::strerror(error));
            dialogs.messages.clear();
            typeInMacro("kept ");
            // The text grows by one "kept " a round, so it is noted here for the comparison after
            // the failure.
            const QString typed = meditor().toPlainText();
            // Exit asks whether to stay; Save tells it in a message.
            QString told;
            if (exit) {
                dialogs.onNext(MacroNote::questionName, [&](QDialog& d) {
                    told = static_cast<QMessageBox&>(d).text();
                    click(d, MacroNote::stayName);
                });
            }
            sys.failFirst(FailingSysCalls::Call::Write, error);
            choose(exit ? macro().mnuQuit : macro().mnuSave);
            // Makes sure the round really met the failing write; otherwise the checks below would
            // prove nothing.
            ASSERT_EQ(sys.failed(), FailingSysCalls::Call::Write);
            // Takes the failure away, so that it cannot reach into the next round or the final
            // Exit.
            sys.failCall(0);
            if (!exit) {
                ASSERT_EQ(dialogs.messages.size(), 1);
                told = dialogs.messages[0].text;
            } else {
                // Exit has asked in its own dialog and must not report the same failure a second
                // time.
                EXPECT_TRUE(dialogs.messages.isEmpty());
            }
            EXPECT_EQ(told, QString(exit ? MacroNote::notWrittenOnExit : MacroNote::notWritten)
                                .arg(data.path("nt1.bnt")));
            EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2");
            EXPECT_EQ(Files::leftoverTemporaries(files.names(data.base())), QStringList());
            ASSERT_NE(rig.macroEditor.window(), nullptr);
            EXPECT_TRUE(macro().isVisible());
            EXPECT_EQ(meditor().toPlainText(), typed);
            EXPECT_TRUE(meditor().note().isModified());
        }
    }
    choose(macro().mnuQuit);
    // Two commands times two errors make four rounds, hence four times "kept ".
    expectMainWindowBack("kept kept kept kept apple note\r\nline 2");
}

TEST_F(Note, TheUserMayLeaveWithoutTheTextThatCannotBeWritten) {
    typeInMacro("lost ");
    sys.failCall(1);
    dialogs.onNext(MacroNote::questionName, [](QDialog& d) { click(d, MacroNote::leaveName); });
    choose(macro().mnuQuit);
    EXPECT_EQ(rig.macroEditor.window(), nullptr);
    EXPECT_TRUE(rig.window.isEnabled());
    EXPECT_FALSE(rig.window.isMinimized());
    // Leaving this way drops the typed text from the main editor too, although both windows show
    // one document: it goes back to the content of the file.
    expectMainWindowBack("apple note\r\nline 2");
}

} // namespace
} // namespace qb::test
