/*
 * Checks the commands of the macro editor that reach beyond its text: import, insert and print.
 * Helpers queue a script for the dialog and then trigger the menu item, so a whole exchange runs
 * inside one call. Import replaces the note file and the text, insert changes only the text, and
 * print writes the note before its dialog appears. Failures are injected at a chosen point to show
 * what file, text and main window keep, and which message the user gets.
 */
#include "macro/MacroImport.h"
#include "macro/MacroNote.h"
#include "output/Import.h"
#include "output/TextImport.h"
#include "platform/printing/PrintControl.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/Twips.h"
#include "tests/macro/MacroFixture.h"
#include "themes/CurrentTheme.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"

#include <QCheckBox>
#include <QListWidget>

namespace qb::test {
namespace {

class FileCommands : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        // The folder has to exist before writeOutside can create files in it.
        QDir().mkpath(data.outside());
        ASSERT_NE(open(), nullptr);
        // A window of its own size and place shows where the shared dialogs stand.
        macro().showNormal();
        macro().setGeometry(90, 60, 600, 450);
    }
    void writeOutside(const QString& name, const QByteArray& bytes) const {
        QFile f(data.outside() + "/" + name);
        // A fatal failure leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The user picks the file in the import dialog; before confirming, the script may act.
    void pick(QAction* item, const QString& name, std::function<void(Import&)> before = {}) {
        // The import dialog is pointed at the folder beforehand, so that the file is in its list
        // when the script looks for it.
        rig.state.importDir = data.outside();
        dialogs.onNext("Import", [name, before](QDialog& d) {
            auto& dialog = dynamic_cast<Import&>(d);
            // value(0) is null when the name is not listed, and then no entry is current.
            dialog.Fichier->setCurrentItem(
                dialog.Fichier->findItems(name, Qt::MatchExactly).value(0));
            // Runs with the file already chosen and the dialog still up, so a failure armed here
            // hits the work done on confirming and not the listing of the folder.
            if (before) {
                before(dialog);
            }
            click(d, "Command3D1");
        });
        choose(item);
    }
    void caretAtStart() {
        QTextCursor c = meditor().textCursor();
        c.setPosition(0);
        meditor().setTextCursor(c);
    }
    // Counts from the window's place on the screen, so the expected position moves along with the
    // window.
    QPoint below(int rightTwips, int downTwips) {
        return macro().pos() + twips::point(rightTwips, downTwips);
    }
    PrintControl& printer() { return rig.printer; }
    // Queues the answers before triggering the item, because the dialog is handled inside
    // choose(). The number of copies goes in as typed text.
    void print(bool all, const QString& copies = "1") {
        dialogs.onNext("IMPRIM", [all, copies](QDialog& d) {
            type(d, "NBC", copies);
            d.findChild<QCheckBox*>("Tous")->setChecked(all);
            click(d, "Command3D1");
        });
        choose(macro().mnuPrint);
    }
    // Takes the second block of each printed page, where the theme's wording stands. A page with
    // fewer than two blocks is skipped, and a theme running over two such pages would give two
    // entries.
    QStringList printedWordings() {
        QStringList wordings;
        for (const PrintedDocument& document : printer().documents()) {
            for (const PrintedPage& page : document.pages) {
                if (page.blocks.size() > 1) {
                    wordings << page.blocks[1].text;
                }
            }
        }
        return wordings;
    }
};

TEST_F(FileCommands, ImportReplacesTheNoteFileAtOnceInsertOnlyTheText) {
    writeOutside("letter.txt", "imported\r\n");
    typeInMacro("typed ");

    pick(macro().mnuInsert, "letter.txt");
    // The caret stood behind "typed ", at position 6, so the letter goes in there; its CR LF
    // becomes one line break.
    EXPECT_EQ(meditor().toPlainText(), "typed imported\napple note\nline 2");
    EXPECT_TRUE(meditor().note().isModified());
    EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2");
    EXPECT_TRUE(textHasFocus());

    pick(macro().mnuImport, "letter.txt");
    // The file gets the bytes of the letter as they are, and "typed " is gone from the text as
    // well, since the imported content becomes the whole note.
    EXPECT_EQ(data.read("nt1.bnt"), "imported\r\n");
    EXPECT_EQ(meditor().toPlainText(), "imported\n");
    EXPECT_FALSE(meditor().note().isModified());
    // The text ends in a line break, so an empty second line is counted.
    EXPECT_EQ(macro().mnuLines->text(), "Lines of text : 2");
    EXPECT_TRUE(textHasFocus());
    // Both windows show the one document of the note.
    EXPECT_EQ(rig.Editor->toPlainText(), "imported\n");
    choose(macro().mnuQuit);
    EXPECT_EQ(rig.Editor->toPlainText(), "imported\n");
    EXPECT_EQ(data.read("nt2.bnt"), "banana note");
}

TEST_F(FileCommands, TheImportDialogStandsOverTheMacroEditorWithItsCaption) {
    writeOutside("letter.txt", "imported");
    struct Case {
        QAction* MacroText::*item;
        const char* caption;
    };
    for (const Case& c :
         {Case{&MacroText::mnuImport, "Import"}, Case{&MacroText::mnuInsert, "Insert"}}) {
        SCOPED_TRACE(c.caption);
        QPoint at;
        QString caption;
        QWidget* parent = nullptr;
        // Capturing by reference works because the script runs inside choose() below, while the
        // locals still exist. The values are copied out so that the checks do not need the dialog.
        dialogs.onNext("Import", [&](QDialog& d) {
            at = d.pos();
            caption = dynamic_cast<Import&>(d).vsInForm1->caption();
            parent = d.parentWidget();
            click(d, "Commande1");
        });
        choose(macro().*c.item);
        EXPECT_EQ(at, below(4800, 2040));
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(parent, &macro());
        EXPECT_EQ(meditor().toPlainText(), "apple note\nline 2");
        EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2");
        EXPECT_TRUE(textHasFocus());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FileCommands, AFailedImportOrInsertLeavesFileAndTextAndSaysSo) {
    writeOutside("letter.txt", "imported");
    typeInMacro("typed ");
    pick(macro().mnuImport, "letter.txt", [this](Import&) { sys.failCall(1); });
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, TextImport::copyFailed);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2");
    EXPECT_EQ(meditor().toPlainText(), "typed apple note\nline 2");

    // The file goes away between choosing and inserting.
    pick(macro().mnuInsert, "letter.txt",
         [this](Import&) { QFile::remove(data.outside() + "/letter.txt"); });
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, MacroImport::insertFailed);
    EXPECT_EQ(meditor().toPlainText(), "typed apple note\nline 2");
    EXPECT_EQ(data.read("nt1.bnt"), "apple note\r\nline 2");
}

TEST_F(FileCommands, PrintWritesTheNoteGivesItToTheMainEditorAndSaysNothing) {
    typeInMacro("printed ");
    QPoint at;
    dialogs.onNext("IMPRIM", [&](QDialog& d) {
        at = d.pos();
        click(d, "Command3D1");
    });
    choose(macro().mnuPrint);
    EXPECT_EQ(at, below(4800, 2040));
    EXPECT_EQ(data.read("nt1.bnt"), "printed apple note\r\nline 2");
    EXPECT_EQ(rig.Editor->toPlainText(), "printed apple note\nline 2");
    ASSERT_EQ(printer().documents().size(), 1);
    // value(0) gives a copy, or an empty page when there is none, and the const reference keeps it
    // alive to the end of the test.
    const PrintedPage& page = printer().documents()[0].pages.value(0);
    // Fatal, because the highest index used below is 11.
    ASSERT_GE(page.blocks.size(), 12);
    EXPECT_EQ(page.blocks[1].text, "Apple");
    EXPECT_EQ(page.blocks[10].text, "printed apple note");
    EXPECT_EQ(page.blocks[11].text, "line 2");
    EXPECT_NE(barre(), "End of printing.");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(textHasFocus());
    EXPECT_TRUE(macro().isVisible());
}

TEST_F(FileCommands, ACancelledPrintHasStillWrittenTheNote) {
    typeInMacro("kept ");
    dialogs.onNext("IMPRIM", [](QDialog& d) { click(d, "AnnulerImp"); });
    choose(macro().mnuPrint);
    // The note is written before the dialog opens, so cancelling cannot take that back.
    EXPECT_EQ(data.read("nt1.bnt"), "kept apple note\r\nline 2");
    EXPECT_TRUE(printer().documents().isEmpty());
    EXPECT_NE(barre(), "Printing cancelled.");
    EXPECT_TRUE(textHasFocus());
}

TEST_F(FileCommands, PrintingEveryThemeLeavesTheEditedThemeCurrent) {
    typeInMacro("edited ");
    // Two copies repeat the whole set, Apple to Cherry and then again, not each theme twice in a
    // row.
    print(true, "2");
    EXPECT_EQ(printedWordings(),
              QStringList({"Apple", "Banana", "Cherry", "Apple", "Banana", "Cherry"}));
    // The main window is back on the theme being edited, its record and its note.
    EXPECT_EQ(rig.Liste->text(), "Apple");
    EXPECT_EQ(rig.store.currentRecord()->wording, "Apple");
    EXPECT_EQ(rig.current.index(), 0);
    EXPECT_EQ(rig.Editor->toPlainText(), "edited apple note\nline 2");

    // A selection left on the last printed theme would send this save to nt3.bnt, so both files
    // are read after leaving.
    typeInMacro("again ");
    choose(macro().mnuQuit);
    EXPECT_EQ(data.read("nt1.bnt"), "edited again apple note\r\nline 2");
    EXPECT_EQ(data.read("nt3.bnt"), "cherry note");
    EXPECT_EQ(rig.Editor->toPlainText(), "edited again apple note\nline 2");
    // The main window's next save goes to the same note.
    rig.Editor->appendPlainText("main");
    rig.saving().saveOnLeavingEditor();
    EXPECT_EQ(data.read("nt1.bnt"), "edited again apple note\r\nline 2\r\nmain");
    EXPECT_EQ(data.read("nt3.bnt"), "cherry note");
}

TEST_F(FileCommands, PrintingThatFailsIsSaidOverTheWindowAndLeavesTheMainWindowAlone) {
    typeInMacro("edited ");
    // A file where the folder of printed documents should be: no PDF can be written there.
    data.write("../blocked", "x");
    printer().usePdfDirectory(data.base() + "../blocked");
    print(false);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The name of the PDF stands between the two parts and is left open.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Printing failed: "));
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(".pdf could not be written."));
    EXPECT_EQ(dialogs.messages[0].title, "Quillbox 2.20");
    EXPECT_TRUE(printer().documents().isEmpty());

    // Banana's note cannot be read: printing stops there and says so.
    printer().usePdfDirectory(data.printed());
    makeUnreadable("nt2.bnt");
    print(true);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text,
              "Printing stopped: the note of \"Banana\" could not be read.");
    // Apple comes before Banana in the printing order, yet no document is left from it: a run that
    // stops midway hands over nothing.
    EXPECT_TRUE(printer().documents().isEmpty());
    EXPECT_EQ(rig.Liste->text(), "Apple");
    EXPECT_EQ(rig.Editor->toPlainText(), "edited apple note\nline 2");
    EXPECT_TRUE(textHasFocus());
}

TEST_F(FileCommands, ANoteThatCannotBeWrittenIsNotPrinted) {
    typeInMacro("kept ");
    // Armed before the command, whose first step is to write the note.
    sys.failCall(1);
    choose(macro().mnuPrint);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QString(MacroNote::notWritten).arg(data.path("nt1.bnt")));
    EXPECT_FALSE(dialogs.shown.contains("IMPRIM"));
    EXPECT_TRUE(printer().documents().isEmpty());
    EXPECT_EQ(meditor().toPlainText(), "kept apple note\nline 2");
    EXPECT_TRUE(meditor().note().isModified());
    // Both editors show one document, so the main editor has the typed text although the file does
    // not.
    EXPECT_EQ(rig.Editor->toPlainText(), "kept apple note\nline 2");
}

} // namespace
} // namespace qb::test
