/*
 * Imports a text file over the current theme's note, mostly by driving the dialog as a user would,
 * and checks the results on disk, in the editor and in the message barre() returns. A test puts
 * its source file in the outside directory and queues a handler with dialogs.onNext. It then
 * clicks Importer, and the handler works the dialog while that click is still running. The handler
 * therefore has to be queued first, and the results are read after the click returns. The failure
 * tests arm faults in sys, the system call layer, and expect the old content to survive.
 */
#include "output/Import.h"
#include "core/CallingWindows.h"
#include "output/NoteOutput.h"
#include "output/TextImport.h"
#include "platform/storage/LineFormat.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/Twips.h"
#include "tests/support/FormChecks.h"
#include "tests/support/OutputRig.h"
#include "tests/support/ThreeThemesTest.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeSelection.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QToolButton>

#include <cerrno>
#include <cstring>

namespace qb::test {
namespace {

class ImportTest : public ThreeThemesTest<OutputRig> {
protected:
    // The current theme is Apple, so nt1.bnt, which holds "apple note", is the file an import
    // replaces. mkpath creates the outside directory along with its subdirectory.
    void SetUp() override {
        ThreeThemesTest::SetUp();
        QDir().mkpath(data.outside() + "/inner");
        enter("Apple");
    }
    // The bytes are written without text translation, so line ends and encodings reach the import
    // exactly as given. A failed ASSERT here leaves only this helper; the calling test goes on.
    void writeOutside(const QString& name, const QByteArray& bytes) const {
        QFile f(data.outside() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QStringList listed(QListWidget* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i) {
            names << list->item(i)->text();
        }
        return names;
    }
    // A name that is not in the list gives a null item instead of an out-of-range access.
    static QListWidgetItem* item(QListWidget* list, const QString& name) {
        return list->findItems(name, Qt::MatchExactly).value(0);
    }
    // The user opens the dialog in the directory, selects the file and imports it.
    void importFrom(const QString& dir, const QString& name) {
        rig.state.importDir = dir;
        // The name is captured by value, so the handler does not depend on the caller's argument.
        // The cast to a reference throws if another kind of dialog turns up under this name.
        dialogs.onNext("Import", [name](QDialog& d) {
            auto& dialog = dynamic_cast<Import&>(d);
            dialog.Fichier->setCurrentItem(item(dialog.Fichier, name));
            click(d, "Command3D1");
        });
        rig.Importer->click();
    }
    EditorControl& editor() { return *rig.Editor; }
};

TEST_F(ImportTest, TheFileBecomesTheNoteOnDiskAndInTheEditor) {
    const QByteArray bytes = "imported\r\nsecond line\r\n";
    writeOutside("letter.txt", bytes);
    // Unsaved typing comes first, to show that it ends up neither in the imported file nor in the
    // editor.
    editor().moveCursor(QTextCursor::End);
    editor().insertPlainText(" typed before");
    importFrom(data.outside(), "letter.txt");
    EXPECT_EQ(data.read("nt1.bnt"), bytes);
    // Only the editor's view has its line ends reduced to \n; the file keeps its \r\n.
    EXPECT_EQ(editor().toPlainText(), "imported\nsecond line\n");
    EXPECT_FALSE(editor().note().isModified());
    EXPECT_EQ(data.read("nt2.bnt"), "banana note");
}

TEST_F(ImportTest, AWindows1252FileIsCopiedAsItIsAndReadRight) {
    // 0xE9, 0xE8 and 0x80 are é, è and € in Windows-1252. They are not valid UTF-8 here: 0xE9
    // would need continuation bytes after it, but a space follows.
    const QByteArray bytes = "caf\xe9 cr\xe8me \x80";
    writeOutside("old.ASC", bytes);
    importFrom(data.outside(), "old.ASC");
    EXPECT_EQ(data.read("nt1.bnt"), bytes);
    EXPECT_EQ(editor().toPlainText(), QString::fromUtf8("café crème €"));
}

TEST_F(ImportTest, AUtf16FileIsReadByItsByteOrderMark) {
    // FF FE marks little-endian UTF-16. The literal is split after it because \xfeF would be read
    // as one hex escape. The length is given since the text holds zero bytes: 2 for the mark and
    // 14 for seven characters.
    const QByteArray bytes("\xff\xfe"
                           "F\0o\0r\0m\0\r\0\n\0\xe9\0",
                           16);
    writeOutside("form.txt", bytes);
    importFrom(data.outside(), "form.txt");
    EXPECT_EQ(data.read("nt1.bnt"), bytes);
    EXPECT_EQ(editor().toPlainText(), QString::fromUtf8("Form\né"));
}

TEST_F(ImportTest, WhatCannotBeShownIsRefusedBeforeTheNoteIsTouched) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const QString outside = data.outside() + "/";
    // One case per reason for refusal: binary content with zero bytes, a single line one byte over
    // the line limit, and a file over the size limit made of short lines. The last repeats 80-byte
    // lines limit / 80 + 1 times, which always passes the limit: for a limit of 100 it would be 2
    // lines, 160 bytes.
    const Case cases[] = {
        {"program.txt", QByteArray("MZ\x90\0\3\0\0\0", 8),
         QString(TextImport::notText).arg(outside + "program.txt")},
        {"long.txt", QByteArray(NoteDocument::maxLineBytes + 1, 'x'),
         QString(ThemeSelection::noteTooLarge).arg(outside + "long.txt")},
        {"huge.txt", QByteArray(79, 'y').append('\n').repeated(NoteDocument::maxFileBytes / 80 + 1),
         QString(ThemeSelection::noteTooLarge).arg(outside + "huge.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeOutside(c.name, c.bytes);
        importFrom(data.outside(), c.name);
        // The note is not reset between cases, so each one also relies on the earlier refusals
        // having left it alone.
        EXPECT_EQ(data.read("nt1.bnt"), "apple note");
        EXPECT_EQ(editor().toPlainText(), "apple note");
        EXPECT_FALSE(editor().isReadOnly());
        EXPECT_EQ(barre(), c.message);
    }
}

TEST_F(ImportTest, CancelTakesTheImportBackAndTheNextSaveWritesTheOldNote) {
    writeOutside("wrong.txt", "picked by mistake");
    importFrom(data.outside(), "wrong.txt");
    // The note file is replaced at once.
    EXPECT_EQ(data.read("nt1.bnt"), "picked by mistake");
    rig.Annuler->click();
    EXPECT_EQ(editor().toPlainText(), "apple note");
    // The restored text differs from the file, which still holds the import. Without the modified
    // flag the save below would have no reason to write the old note back.
    EXPECT_TRUE(editor().note().isModified());
    rig.saving().saveOnLeavingEditor();
    EXPECT_EQ(data.read("nt1.bnt"), "apple note");
    // The save keeps the undo history, so the import can still be brought back.
    rig.Rétablir->click();
    EXPECT_EQ(editor().toPlainText(), "picked by mistake");
}

TEST_F(ImportTest, AnotherThemesNoteAndTheNotesOwnFileCanBeImported) {
    importFrom(data.base(), "nt3.bnt");
    EXPECT_EQ(data.read("nt1.bnt"), "cherry note");
    // Source and target are the same file here. Emptying the target before the source had been
    // read would lose the note.
    importFrom(data.base(), "nt1.bnt");
    EXPECT_EQ(data.read("nt1.bnt"), "cherry note");
    EXPECT_EQ(editor().toPlainText(), "cherry note");
}

TEST_F(ImportTest, TheListsShowTheDirectoriesAndTheTextFilesOnly) {
    // Extensions match in either case; another extension, a name without a dot and a hidden file
    // are left out. The expected order ignores case too, as plain byte order would put B.ASC
    // before a.txt.
    for (const char* name : {"a.txt", "B.ASC", "c.Frm", "d.bnt", "e.doc", "txt", ".hidden.txt"}) {
        writeOutside(name, "x");
    }
    rig.state.importDir = data.outside();
    dialogs.onNext("Import", [this](QDialog& d) {
        auto& dialog = dynamic_cast<Import&>(d);
        EXPECT_EQ(dialog.directory(), data.outside());
        EXPECT_EQ(listed(dialog.Fichier), QStringList({"a.txt", "B.ASC", "c.Frm", "d.bnt"}));
        const QStringList dirs = listed(dialog.Répertoire);
        // first() and last() need a list that is not empty, so the handler stops here otherwise.
        ASSERT_FALSE(dirs.isEmpty());
        EXPECT_EQ(dirs.first(), "/");
        EXPECT_EQ(dirs.last().trimmed(), "inner");
        EXPECT_EQ(dialog.Répertoire->currentItem()->text().trimmed(), "outside");

        // Entering a directory lists its files.
        emit dialog.Répertoire->itemActivated(dialog.Répertoire->item(int(dirs.size()) - 1));
        EXPECT_EQ(dialog.directory(), data.outside() + "/inner");
        EXPECT_TRUE(listed(dialog.Fichier).isEmpty());

        // With no file selected, Import leaves the dialog open.
        click(d, "Command3D1");
        EXPECT_TRUE(dialog.isVisible() || dialog.result() == 0);
        EXPECT_EQ(dialog.cancelled(), 1);
        click(d, "Commande1");
    });
    rig.Importer->click();
    EXPECT_EQ(data.read("nt1.bnt"), "apple note");
    EXPECT_EQ(editor().toPlainText(), "apple note");
}

TEST_F(ImportTest, AVolumeThatCannotBeReadLeavesNothingToImportButADoubleClick) {
    writeOutside("kept.txt", "kept");
    // Fixed volumes replace those of the machine, so the test does not depend on what is mounted.
    // The false flag marks the one that cannot be read.
    rig.output.textImport().setVolumes({{"/", "root", true}, {"/media/absent", "absent", false}});
    rig.state.importDir = data.outside();
    dialogs.onNext("Import", [this](QDialog& d) {
        auto& dialog = dynamic_cast<Import&>(d);
        EXPECT_EQ(dialog.Lecteur->currentIndex(), 0);
        // Choosing the unreadable volume disables the import button but keeps the old directory
        // and its file list, which is why kept.txt can still be activated below.
        dialog.Lecteur->setCurrentIndex(1);
        EXPECT_FALSE(dialog.Command3D1->isEnabled());
        EXPECT_EQ(dialog.directory(), data.outside());
        emit dialog.Fichier->itemActivated(item(dialog.Fichier, "kept.txt"));
    });
    rig.Importer->click();
    EXPECT_EQ(data.read("nt1.bnt"), "kept");
}

TEST_F(ImportTest, TheRememberedDirectorySurvivesARestart) {
    writeOutside("kept.txt", "kept");
    dialogs.onNext("Import", [this](QDialog& d) {
        auto& dialog = dynamic_cast<Import&>(d);
        dialog.setDirectory(data.outside());
        click(d, "Command3D2");
        EXPECT_TRUE(dialog.isVisible() || dialog.result() == 0);
        // Cancelling afterwards does not take back the directory that Command3D2 has already
        // stored.
        click(d, "Commande1");
    });
    rig.Importer->click();
    const QList<QByteArray> registry = lines::rawLines(data.read("quillbox.dat"));
    // Guards the access to registry[3], the fourth line, which holds the directory.
    ASSERT_EQ(registry.size(), 4);
    EXPECT_EQ(lines::item(lines::decode(registry[3])), data.outside());
    EXPECT_FALSE(data.exists("quillbox.old"));

    // The rig is built anew and importDir is not set by hand, so the directory has to come from
    // quillbox.dat.
    rebuild();
    ASSERT_TRUE(rig.start());
    enter("Apple");
    dialogs.onNext("Import", [this](QDialog& d) {
        auto& dialog = dynamic_cast<Import&>(d);
        EXPECT_EQ(dialog.directory(), data.outside());
        EXPECT_EQ(listed(dialog.Fichier), QStringList({"kept.txt"}));
        click(d, "Commande1");
    });
    rig.Importer->click();
}

TEST_F(ImportTest, TheDialogStandsOverItsCallerAndClosingItCancels) {
    rig.window.move(100, 50);
    QWidget macroWindow;
    macroWindow.move(300, 200);
    EditorControl macroEditor;
    rig.callingWindows.enterMacroEditor(macroWindow, macroEditor);
    TextImport& import = rig.output.textImport();
    dialogs.onNext("Import", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Insert");
        // A twip is 1/1440 inch. At 96 pixels per inch 15 twips make a pixel, so the size would be
        // 247 by 232 and the offset below 320 by 136.
        EXPECT_EQ(d.size(), QSize(twips::toPx(3705), twips::toPx(3480)));
        EXPECT_EQ(d.pos(), macroWindow.pos() + twips::point(4800, 2040));
        EXPECT_EQ(layoutFaults(d), QStringList());
        EXPECT_EQ(unnamedControls(d), QStringList());
    });
    // The handler presses no button, so the dialog is closed without a choice and counts as
    // cancelled.
    EXPECT_EQ(import.ask(rig.callingWindows.current(), "Insert").cancelled, 1);
    // The main window has to be the caller again before the next dialog, which is placed relative
    // to it.
    rig.callingWindows.leaveMacroEditor();
    dialogs.onNext("Import", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Import");
        EXPECT_EQ(d.pos(), rig.window.pos() + twips::point(4800, 2040));
    });
    rig.Importer->click();
    EXPECT_EQ(data.read("nt1.bnt"), "apple note");
}

// The copy over the note and the registry naming the directory, failing as a disk error or a full
// disk would: the user is told, the file keeps its old content and no temporary is left beside it.
TEST_F(ImportTest, ACopyOrADirectoryThatCannotBeWrittenIsToldAndChangesNoFile) {
    writeOutside("letter.txt", "imported");
    const QByteArray registry = data.read("quillbox.dat");
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        rig.state.importDir = data.outside();
        dialogs.onNext("Import", [&](QDialog& d) {
            auto& dialog = dynamic_cast<Import&>(d);
            dialog.Fichier->setCurrentItem(item(dialog.Fichier, "letter.txt"));
            // Armed only once the dialog is open and the file selected, so that the write that
            // fails belongs to the copy.
            sys.failFirst(FailingSysCalls::Call::Write, error);
            click(d, "Command3D1");
        });
        rig.Importer->click();
        EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Write);
        // Zero switches the faults off, so the checks and the next dialog run on working calls.
        sys.failCall(0);
        EXPECT_EQ(barre(), TextImport::copyFailed);
        EXPECT_EQ(data.read("nt1.bnt"), "apple note");
        EXPECT_EQ(editor().toPlainText(), "apple note");
        EXPECT_EQ(Files::leftoverTemporaries(files.names(data.base())), QStringList());

        dialogs.onNext("Import", [&](QDialog& d) {
            auto& dialog = dynamic_cast<Import&>(d);
            sys.failFirst(FailingSysCalls::Call::Write, error);
            // A directory other than the remembered one, so that a store that went through by
            // mistake would show in quillbox.dat and in importDir.
            dialog.setDirectory(data.outside() + "/inner");
            click(d, "Command3D2");
            EXPECT_EQ(sys.failed(), FailingSysCalls::Call::Write);
            sys.failCall(0);
            click(d, "Commande1");
        });
        rig.Importer->click();
        EXPECT_EQ(barre(), TextImport::rememberFailed);
        EXPECT_EQ(data.read("quillbox.dat"), registry);
        EXPECT_FALSE(data.exists("quillbox.old"));
        EXPECT_EQ(Files::leftoverTemporaries(files.names(data.base())), QStringList());
        EXPECT_EQ(rig.state.importDir, data.outside());
    }
}

TEST_F(ImportTest, AFailedCopyLeavesTheNoteFileAndTheEditorAsTheyWere) {
    // Longer than one read, so the copy reads more than once.
    const QByteArray imported(70000, 'z');
    writeOutside("big.txt", imported);
    FailingSysCalls& failing = sys;
    TextImport& import = rig.output.textImport();
    int failures = 0;
    // Each round fails the nth system call, until a round ends in which none failed because n is
    // past the last call. An import making 12 calls would end the loop at n = 13.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // An earlier round may have replaced the note, and its message would still be showing.
        // Everything is reset before failCall, so that the count starts with the import's own
        // calls.
        data.write("nt1.bnt", "apple note");
        editor().note().load(files, data.path("nt1.bnt"));
        rig.Barre->clear();
        failing.failCall(n);
        const bool copied = import.replaceNote(data.outside() + "/big.txt", editor());
        if (copied) {
            // Only a step after the new content is in place failed.
            EXPECT_TRUE(data.read("nt1.bnt") == imported);
            EXPECT_EQ(editor().toPlainText().size(), imported.size());
        } else {
            ++failures;
            EXPECT_EQ(data.read("nt1.bnt"), "apple note");
            EXPECT_EQ(editor().toPlainText(), "apple note");
            EXPECT_EQ(barre(), "The file could not be imported!");
        }
        EXPECT_EQ(QDir(data.base()).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());
        if (!failing.failed()) {
            EXPECT_TRUE(copied);
            break;
        }
    }
    // Shows that the loop really met failing steps and did not end on an import that hardly
    // touched the disk.
    EXPECT_GT(failures, 3);
    // A source that cannot be read at all.
    failing.failCall(0);
    EXPECT_FALSE(import.replaceNote(data.outside() + "/missing.txt", editor()));
    // The editor still holds the 70000 characters from the last round, which succeeded.
    EXPECT_EQ(editor().toPlainText().size(), imported.size());
}

} // namespace
} // namespace qb::test
