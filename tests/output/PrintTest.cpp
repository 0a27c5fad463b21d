#include "core/CallingWindows.h"
#include "output/Imprim.h"
#include "output/NoteOutput.h"
#include "output/PrintCommand.h"
#include "platform/printing/PrintControl.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/Twips.h"
#include "tests/support/FormChecks.h"
#include "tests/support/OutputRig.h"
#include "tests/support/ThreeThemesTest.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeStore.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <optional>

namespace qb::test {
namespace {

// Builds the expected font of headings and abstract. The order of the flags is bold, italic,
// underline, so false, true, true means italic underlined.
PrintFont arial(double size, bool bold, bool italic, bool underline) {
    return {"Arial", size, bold, italic, underline};
}

class PrintTest : public ThreeThemesTest<OutputRig> {
protected:
    PrintControl& printer() { return rig.printer; }
    const QList<PrintedDocument>& documents() { return printer().documents(); }
    // The user opens the print dialog, asks for these copies and prints.
    void print(const QString& copies = "1", bool all = false) {
        dialogs.onNext("IMPRIM", [copies, all](QDialog& d) {
            type(d, "NBC", copies);
            d.findChild<QCheckBox*>("Tous")->setChecked(all);
            click(d, "Command3D1");
        });
        rig.Imprimer->click();
    }
    QStringList pdfFiles() const {
        return QDir(data.printed()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }
    static QStringList texts(const PrintedPage& page) {
        QStringList t;
        for (const PrintedBlock& b : page.blocks) {
            t << b.text;
        }
        return t;
    }
};

TEST_F(PrintTest, OneThemeIsLaidOutInItsOrderAndFonts) {
    enter("Banana"); // its abstract holds no value
    rig.Editor->setPlainText("first line\nsecond line");
    print();
    EXPECT_EQ(barre(), "End of printing.");
    ASSERT_EQ(documents().size(), 1);
    ASSERT_EQ(documents()[0].pages.size(), 1);
    const PrintedPage& page = documents()[0].pages[0];
    EXPECT_EQ(page.header, "||Quillbox 2.20");

    const QFont noteFont = rig.Editor->font();
    const PrintFont note{noteFont.family(), noteFont.pointSizeF(), noteFont.bold(),
                         noteFont.italic(), noteFont.underline()};
    const QList<PrintedBlock> expected = {
        {"Selected theme : ", arial(12, false, true, true), {}},
        {"Banana", arial(15, true, false, false), {}},
        {"", arial(15, true, false, false), {}},
        {"", arial(15, true, false, false), {}},
        {"Abstract : ", arial(12, false, true, true), {}},
        {"", arial(12, false, false, false), {}},
        {"", arial(12, false, false, false), {}},
        {"", arial(12, false, false, false), {}},
        {"Notes : ", arial(12, true, true, true), {}},
        {"", arial(12, true, true, true), {}},
        {"first line", note, {}},
        {"second line", note, {}},
    };
    ASSERT_EQ(page.blocks.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.blocks[i].text, expected[i].text);
        EXPECT_EQ(page.blocks[i].font, expected[i].font);
        if (i > 0) {
            EXPECT_GE(page.blocks[i].box.top(), page.blocks[i - 1].box.bottom() - 0.01);
        }
    }
}

TEST_F(PrintTest, TheNotePrintsInTheLookTheFolderShowsItIn) {
    struct Case {
        const char* name;
        // The appearance file's first six lines: bold, italic, underline, strike-through, font
        // and size.
        QByteArray look;
        PrintFont printed;
    };
    const Case cases[] = {
        {"as designed",
         "False\r\nFalse\r\nFalse\r\nFalse\r\nArial\r\n8.25\r\n",
         {"Arial", 8.25, false, false, false}},
        {"bold, italic and underlined, strike-through aside",
         "True\r\nTrue\r\nTrue\r\nTrue\r\nLiberation Serif\r\n12\r\n",
         {"Liberation Serif", 12, true, true, true}},
        {"a size that is not one keeps the size shown",
         "False\r\nTrue\r\nFalse\r\nFalse\r\nArial\r\n0\r\n",
         {"Arial", 8.25, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.write("notes.org", c.look + " 65535\r\n 8388608\r\n 16777215\r\n 8388608\r\n");
        rebuild();
        ASSERT_TRUE(rig.start());
        enter("Apple");
        print();
        ASSERT_EQ(documents().size(), 1);
        const PrintedBlock& note = documents()[0].pages[0].blocks.last();
        EXPECT_EQ(note.text, "apple note");
        EXPECT_EQ(note.font, c.printed);
        const QFont shown = rig.Editor->font();
        EXPECT_EQ(note.font, PrintFont({shown.family(), shown.pointSizeF(), shown.bold(),
                                        shown.italic(), shown.underline()}));
    }
}

TEST_F(PrintTest, TheAbstractIsOneParagraphAndAnEmptyNotePrintsTheHeadingsOnly) {
    enter("Apple");
    rig.Editor->clear();
    print();
    ASSERT_EQ(documents().size(), 1);
    const QStringList t = texts(documents()[0].pages[0]);
    EXPECT_EQ(t, QStringList({"Selected theme : ", "Apple", "", "",
                              "Abstract : ", "green or red fruit", "", "", "Notes : ", ""}));
}

TEST_F(PrintTest, CopiesAreReadAsANumberAndRounded) {
    enter("Apple");
    struct Case {
        const char* typed;
        int documents;
        const char* message;
    };
    // The number is rounded, so 2.6 gives three copies and 1.4, with a leading space, gives one.
    // Zero, a negative number, nothing and a word give no document but still end normally. 32768
    // is one more than a signed 16-bit integer can hold, and it cancels the printing, as does the
    // longer number.
    const Case cases[] = {
        {"2.6", 3, "End of printing."},
        {"2", 2, "End of printing."},
        {" 1.4", 1, "End of printing."},
        {"0", 0, "End of printing."},
        {"-3", 0, "End of printing."},
        {"", 0, "End of printing."},
        {"two", 0, "End of printing."},
        {"32768", 0, "Printing cancelled."},
        {"99999999999", 0, "Printing cancelled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The folder keeps the files of the cases before, so the new ones are found by difference,
        // whereas documents() starts again with each printing.
        const int before = int(pdfFiles().size());
        print(c.typed);
        EXPECT_EQ(barre(), c.message);
        EXPECT_EQ(documents().size(), c.documents);
        EXPECT_EQ(pdfFiles().size(), before + c.documents);
    }
    // Each copy is a document of its own, with the same pages.
    print("2");
    ASSERT_EQ(documents().size(), 2);
    EXPECT_EQ(texts(documents()[0].pages[0]), texts(documents()[1].pages[0]));
    EXPECT_NE(documents()[0].outputFile, documents()[1].outputFile);
}

TEST_F(PrintTest, CancelAndClosingTheDialogPrintNothing) {
    enter("Apple");
    dialogs.onNext("IMPRIM", [](QDialog& d) { click(d, "AnnulerImp"); });
    rig.Imprimer->click();
    EXPECT_EQ(barre(), "Printing cancelled.");
    dialogs.onNext("IMPRIM", [](QDialog&) {}); // closed by the window system
    rig.Imprimer->click();
    EXPECT_EQ(barre(), "Printing cancelled.");
    EXPECT_EQ(rig.output.printing().lastChoices().go, 0);
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// What the main window shows of the current theme, caret and modified flag included.
struct Shown {
    QString liste;
    int currentIndex;
    QString record;
    QString details;
    QString note;
    int caret;
    int anchor;
    bool modified;
    QString cadre;

    // The default comparison takes in every field, so one check after printing covers the whole
    // window and a field added here is compared without further work.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by the type's namespace and uses it to show both states when they differ.
// It has to stay in the same namespace as Shown.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << s.liste.toStdString() << " #" << s.currentIndex << " " << s.record.toStdString() << " ["
         << s.details.toStdString() << "] [" << s.note.toStdString() << "] caret " << s.caret << "/"
         << s.anchor << (s.modified ? " modified " : " ") << s.cadre.toStdString();
}

TEST_F(PrintTest, PrintingLeavesTheMainWindowAsItWasAndPrintsTheEditedNote) {
    enter("Banana");
    EditorControl& editor = *rig.Editor;
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(", changed\nsecond");
    QTextCursor c = editor.textCursor();
    c.setPosition(3);
    c.setPosition(7, QTextCursor::KeepAnchor);
    editor.setTextCursor(c);
    const auto shown = [&] {
        return Shown{rig.Liste->text(),
                     rig.current.index(),
                     rig.store.currentRecord()->wording,
                     rig.Détails->toPlainText(),
                     editor.toPlainText(),
                     editor.textCursor().position(),
                     editor.textCursor().anchor(),
                     editor.note().isModified(),
                     rig.Cadre->caption()};
    };
    // The print dialog takes the focus, and every save of the note on losing it fails: the
    // note stays changed and unsaved, as after a disk error.
    QFile::remove(data.path("nt2.bnt"));
    ASSERT_TRUE(QDir().mkdir(data.path("nt2.bnt")));
    const Shown before = shown();
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        print("2", all);
        EXPECT_EQ(barre(), "End of printing.");
        EXPECT_EQ(shown(), before);
        ASSERT_EQ(documents().size(), 2);
        const QStringList wordings =
            all ? QStringList{"Apple", "Banana", "Cherry"} : QStringList{"Banana"};
        const QList<QStringList> notes = {
            {"apple note"}, {"banana note, changed", "second"}, {"cherry note"}};
        for (const PrintedDocument& d : documents()) {
            ASSERT_EQ(d.pages.size(), wordings.size());
            for (int p = 0; p < wordings.size(); ++p) {
                SCOPED_TRACE(p);
                const QStringList t = texts(d.pages[p]);
                EXPECT_EQ(t.value(1), wordings[p]);
                EXPECT_EQ(t.mid(10), notes[all ? p : 1]);
            }
        }
    }
    // The edited note was printed as it stands, and is still to be saved.
    EXPECT_TRUE(QFileInfo(data.path("nt2.bnt")).isDir());
    EXPECT_EQ(pdfFiles().size(), 4);
}

TEST_F(PrintTest, TheWordingIsTheCurrentRecordsNotTheTextOfTheList) {
    enter("Cherry");
    typeWording("Apple"); // typed, not entered: Cherry is still current
    print();
    ASSERT_EQ(documents().size(), 1);
    EXPECT_EQ(texts(documents()[0].pages[0]).mid(1, 1), QStringList({"Cherry"}));
    EXPECT_EQ(rig.Liste->text(), "Apple");
}

TEST_F(PrintTest, NoteFilesAreReadAsTheEditorReadsThem) {
    // Windows-1252 bytes, and the three kinds of line end; a last line end leaves an empty line,
    // as the editor shows it.
    data.write("nt2.bnt", "caf\xe9\rna\xefve\r\n\r\nend\n");
    data.write("nt3.bnt", "utf-8 \xc3\xa9t\xc3\xa9");
    // With Apple current, the notes of Banana and Cherry are not in the editor and have to be read
    // from their files.
    enter("Apple");
    print("1", true);
    EXPECT_EQ(barre(), "End of printing.");
    ASSERT_EQ(documents().size(), 1);
    ASSERT_EQ(documents()[0].pages.size(), 3);
    // The bytes split at a lone CR, at CR LF twice and at a final LF. That gives café, naïve, a
    // blank line, end, and a last empty line, five in all. The e9 before a CR is no valid UTF-8,
    // so this file is read as Windows-1252.
    EXPECT_EQ(texts(documents()[0].pages[1]).mid(10),
              QStringList({"caf\u00e9", "na\u00efve", "", "end", ""}));
    EXPECT_EQ(texts(documents()[0].pages[2]).mid(10), QStringList({"utf-8 \u00e9t\u00e9"}));
}

TEST_F(PrintTest, PrintAllStopsAtANoteThatCannotBeReadAndNamesItsTheme) {
    enter("Apple");
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"missing", [this] { QFile::remove(data.path("nt2.bnt")); }},
        // The document's file is opened first, then Banana's note, whose read fails.
        {"read error",
         [this] {
             data.write("nt2.bnt", "banana note");
             sys.failCall(3);
         }},
        {"a directory",
         [this] {
             QFile::remove(data.path("nt2.bnt"));
             QDir().mkdir(data.path("nt2.bnt"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        print("1", true);
        EXPECT_EQ(barre(), "Printing stopped: the note of \"Banana\" could not be read.");
        EXPECT_TRUE(documents().isEmpty());
        EXPECT_TRUE(pdfFiles().isEmpty());
        EXPECT_EQ(QDir(data.printed()).entryList(QDir::Files | QDir::Hidden), QStringList());
        sys.failCall(0);
    }
    EXPECT_EQ(rig.Liste->text(), "Apple");
    EXPECT_EQ(rig.Editor->toPlainText(), "apple note");
}

// A hidden second name of the document that stays, however often its removal is tried, is told
// with the end of printing; the document itself is whole under its own name.
TEST_F(PrintTest, AHiddenCopyThatCannotBeRemovedIsToldWithTheEndOfPrinting) {
    enter("Apple");
    sys.failEvery(FailingSysCalls::Call::Unlink);
    print();
    sys.failCall(0);
    const QStringList pdfs = pdfFiles();
    ASSERT_EQ(pdfs.size(), 1);
    QFile pdf(data.printed() + "/" + pdfs[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().trimmed().endsWith("%%EOF"));
    QStringList hidden = QDir(data.printed()).entryList(QDir::Files | QDir::Hidden);
    hidden.removeAll(pdfs[0]);
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_EQ(barre(),
              QString(PrintCommand::leftoverMessage).arg(QDir(data.printed()).filePath(hidden[0])));

    // The next print that removes its copy says only that it ended.
    QFile::remove(QDir(data.printed()).filePath(hidden[0]));
    print();
    EXPECT_EQ(barre(), "End of printing.");
    EXPECT_EQ(QDir(data.printed()).entryList(QDir::Files | QDir::Hidden), pdfFiles());
}

TEST_F(PrintTest, AFailedWriteOfThePdfIsReportedAndLeavesNoFile) {
    enter("Apple");
    for (const int error : {EIO, ENOSPC}) {
        QList<FailingSysCalls::Call> reported;
        bool reached = true;
        for (int n = 1; reached; ++n) {
            SCOPED_TRACE(QString("error %1, call %2").arg(error).arg(n).toStdString());
            sys.failCall(n, error);
            print();
            reached = sys.failed().has_value();
            const QStringList pdfs = pdfFiles();
            if (barre() == "End of printing.") {
                // Only a leftover second name could fail without harm to the document.
                EXPECT_TRUE(!reached || sys.failed() == FailingSysCalls::Call::Unlink);
                ASSERT_EQ(pdfs.size(), 1);
                QFile file(data.printed() + "/" + pdfs[0]);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                const QByteArray pdf = file.readAll();
                EXPECT_TRUE(pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF"));
                EXPECT_EQ(documents().size(), 1);
                // No hidden second name of it is left beside it.
                EXPECT_EQ(QDir(data.printed()).entryList(QDir::Files | QDir::Hidden), pdfs);
            } else {
                EXPECT_TRUE(QRegularExpression("^Printing failed: .*/printed/Quillbox-notes-"
                                               "[0-9-]+\\.pdf could not be written\\.$")
                                .match(barre())
                                .hasMatch())
                    << barre().toStdString();
                EXPECT_TRUE(pdfs.isEmpty());
                EXPECT_TRUE(documents().isEmpty());
                reported << sys.failed().value_or(FailingSysCalls::Call::Open);
            }
            for (const QString& pdf : pdfs) {
                QFile::remove(data.printed() + "/" + pdf);
            }
        }
        // The document's own steps were among those that failed.
        for (const auto call : {FailingSysCalls::Call::Open, FailingSysCalls::Call::Write,
                                FailingSysCalls::Call::Fsync, FailingSysCalls::Call::Link}) {
            EXPECT_TRUE(reported.contains(call)) << int(call);
        }
    }
    sys.failCall(0);
    print();
    EXPECT_EQ(barre(), "End of printing.");
}

TEST_F(PrintTest, ADocumentThatCannotBeStartedIsReported) {
    enter("Apple");
    // A file where the folder of printed documents should be: no PDF can be written there.
    data.write("../blocked", "x");
    printer().usePdfDirectory(data.base() + "../blocked");
    // The name of the document that could not be written is part of the message. Its digits and
    // dashes vary from run to run, so they are matched by a pattern.
    const QRegularExpression failed("^Printing failed: .*/blocked/Quillbox-notes-[0-9-]+\\.pdf "
                                    "could not be written\\.$");
    print("2");
    EXPECT_TRUE(failed.match(barre()).hasMatch()) << barre().toStdString();
    // The control stays in the aborted state after a document that could not be started, and the
    // second copy is not reported as printed.
    EXPECT_TRUE(printer().abortDoc());
    EXPECT_TRUE(documents().isEmpty());
    print("1", true);
    EXPECT_TRUE(failed.match(barre()).hasMatch()) << barre().toStdString();
}

// Clicks Cancel in the printing notice as soon as it shows.
void cancelWhenPrinting() {
    // A queued call runs when the event loop next turns, and that happens inside the printing,
    // while the test itself is still waiting in the click.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // The notice is created by the printing and the test has no pointer to it, so it is
            // looked for among the top-level windows by its object name.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == "FeuilleImp" && w->isVisible()) {
                    EXPECT_EQ(w->windowTitle(), "Printing ...");
                    EXPECT_EQ(layoutFaults(*w), QStringList());
                    w->findChild<QPushButton*>("Abandon")->click();
                    return;
                }
            }
            // The notice is not up yet, so the search posts itself again and takes another turn of
            // the event loop.
            cancelWhenPrinting();
        },
        Qt::QueuedConnection);
}

TEST_F(PrintTest, CancelInThePrintingNoticeStopsThePrinting) {
    enter("Banana");
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        cancelWhenPrinting();
        print("2", all);
        EXPECT_EQ(barre(), "Printing cancelled.");
        EXPECT_TRUE(documents().isEmpty());
        EXPECT_TRUE(pdfFiles().isEmpty());
        QApplication::removePostedEvents(qApp);
    }
    // Stopped after the first theme; the current one is still current.
    EXPECT_EQ(rig.Liste->text(), "Banana");
    print("1");
    EXPECT_EQ(barre(), "End of printing.");
    EXPECT_EQ(pdfFiles().size(), 1);
}

// Printing puts the printer in portrait; what becomes of the orientation at Quit is the program's
// (tests/app/PrintOrientationTest.cpp).
TEST_F(PrintTest, EveryThemeIsPrintedPortrait) {
    printer().setOrientation(QPageLayout::Landscape);
    enter("Apple");
    print();
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
    ASSERT_EQ(documents().size(), 1);
}

// The size of the first page of a printed PDF in points, as a reader of it gets it.
QSizeF pdfPageSize(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    EXPECT_TRUE(info.waitForFinished(30000));
    static const QRegularExpression size(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)");
    const QRegularExpressionMatch match =
        size.match(QString::fromUtf8(info.readAllStandardOutput()));
    EXPECT_TRUE(match.hasMatch()) << pdf.toStdString();
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// Landscape chosen in the printer dialog is not what a theme is printed in, whatever the printer
// had before.
TEST_F(PrintTest, ALandscapeChosenInThePrinterDialogStillPrintsPortrait) {
    for (const QPageLayout::Orientation atStart : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(atStart);
        rebuild();
        printer().setOrientation(atStart);
        ASSERT_TRUE(rig.start());
        enter("Apple");
        // Landscape is chosen, and printed; then chosen again and the dialog cancelled.
        for (const bool printing : {true, false}) {
            SCOPED_TRACE(printing);
            dialogs.onNext("IMPRIM", [printing](QDialog& d) {
                click(d, "ChConfig");
                click(d, printing ? "Command3D1" : "AnnulerImp");
            });
            dialogs.onNext("PrintDialog", [](QDialog& d) {
                dynamic_cast<QPrintDialog&>(d).printer()->setPageOrientation(
                    QPageLayout::Landscape);
                d.accept();
            });
            rig.Imprimer->click();
        }
        EXPECT_EQ(barre(), "Printing cancelled.");
        EXPECT_EQ(printer().orientation(), QPageLayout::Landscape);
        ASSERT_EQ(documents().size(), 1);
        const PrintedDocument& printed = documents()[0];
        const QSizeF page = pdfPageSize(printed.outputFile);
        EXPECT_LT(page.width(), page.height());
        // The lines were laid out across a portrait page, not a landscape one.
        QPageLayout portrait = printer().printer().pageLayout();
        portrait.setOrientation(QPageLayout::Portrait);
        const double width = portrait.paintRectPixels(printer().resolution()).width();
        for (const PrintedBlock& block : printed.pages[0].blocks) {
            EXPECT_EQ(block.box.width(), width) << block.text.toStdString();
        }
    }
}

TEST_F(PrintTest, TheDialogStandsOverItsCallerAndShowsThePrinter) {
    enter("Apple");
    rig.window.move(100, 50);
    QWidget macroWindow;
    macroWindow.move(300, 200);
    EditorControl macroEditor;
    for (const bool macro : {false, true}) {
        SCOPED_TRACE(macro);
        if (macro) {
            rig.callingWindows.enterMacroEditor(macroWindow, macroEditor);
        }
        const QWidget& caller = macro ? macroWindow : static_cast<QWidget&>(rig.window);
        dialogs.onNext("IMPRIM", [&](QDialog& d) {
            auto& imprim = dynamic_cast<Imprim&>(d);
            EXPECT_EQ(imprim.windowTitle(), "Print");
            EXPECT_EQ(imprim.size(), QSize(twips::toPx(3705), twips::toPx(3480)));
            EXPECT_EQ(imprim.pos(), caller.pos() + twips::point(4800, 2040));
            EXPECT_EQ(imprim.NBC->text(), "1");
            EXPECT_FALSE(imprim.Tous->isChecked());
            EXPECT_EQ(imprim.Imprimante->text(),
                      "PDF file in " + QDir::toNativeSeparators(data.printed()));
            EXPECT_EQ(imprim.DPI->text(), QString::number(printer().resolution()) + " DPI");
            EXPECT_EQ(imprim.Orientation->text(), "Orientation : Vertical (fixed)");
            EXPECT_EQ(layoutFaults(imprim), QStringList());
            EXPECT_EQ(unnamedControls(imprim), QStringList());
            click(d, "ChConfig");
            click(d, "AnnulerImp");
        });
        dialogs.onNext("PrintDialog", [](QDialog&) {});
        rig.Imprimer->click();
        EXPECT_EQ(dialogs.shown.mid(dialogs.shown.size() - 2),
                  QStringList({"IMPRIM", "PrintDialog"}));
    }
    rig.callingWindows.leaveMacroEditor();
}

// What the printer dialog chose is where the pages go, and the frame says so at once. Without a
// printer on the machine the choice is a PDF folder, which the print control is given while the
// dialog is open, as the dialog's own choice of output would give it.
TEST_F(PrintTest, TheFrameShowsWhereThePagesGoOnceTheConfigurationIsChanged) {
    enter("Apple");
    const QString elsewhere = data.outside() + "/pdf";
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const QString expected = printers.isEmpty()
                                 ? "PDF file in " + QDir::toNativeSeparators(elsewhere)
                                 : printers.first();
    QString shown;
    dialogs.onNext("IMPRIM", [&](QDialog& d) {
        auto& imprim = dynamic_cast<Imprim&>(d);
        click(d, "ChConfig");
        shown = imprim.Imprimante->text();
        EXPECT_EQ(imprim.DPI->text(), QString::number(printer().resolution()) + " DPI");
        click(d, "Command3D1");
    });
    dialogs.onNext("PrintDialog", [&](QDialog& d) {
        if (printers.isEmpty()) {
            printer().usePdfDirectory(elsewhere);
        } else {
            QPrinter& chosen = *dynamic_cast<QPrintDialog&>(d).printer();
            chosen.setOutputFormat(QPrinter::NativeFormat);
            chosen.setPrinterName(printers.first());
        }
        d.accept();
    });
    rig.Imprimer->click();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(printer().device(), expected);
    ASSERT_EQ(documents().size(), 1);
    if (printers.isEmpty()) {
        EXPECT_EQ(QFileInfo(documents()[0].outputFile).absolutePath(), elsewhere);
    } else {
        EXPECT_EQ(documents()[0].outputFile, "");
    }
}

TEST_F(PrintTest, ARealPdfHoldsThePrintedTheme) {
    enter("Cherry");
    rig.Editor->setPlainText("Cherries ripen in June.\nThey are picked by hand.");
    print();
    print();
    const QStringList pdfs = pdfFiles();
    ASSERT_EQ(pdfs.size(), 2);
    // Named after the program and the folder; a second document never takes the first one's name.
    EXPECT_TRUE(pdfs[0].startsWith("Quillbox-notes-")) << pdfs[0].toStdString();
    EXPECT_NE(pdfs[0], pdfs[1]);

    QProcess text;
    text.start("pdftotext", {"-layout", data.printed() + "/" + pdfs[0], "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected :
         {"Quillbox 2.20", "Selected theme :", "Cherry", "Abstract :", "red fruit, stone",
          "Notes :", "Cherries ripen in June.", "They are picked by hand."}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(out.contains(expected)) << out.toStdString();
    }
}

// The text of the given page of a printed PDF, as a reader of it would get it.
QString pdfPageText(const QString& pdf, qsizetype page) {
    QProcess text;
    const QString n = QString::number(page);
    // Pages are counted from 1, and the same number as first and last page limits the output to
    // one page. Beyond the last page the output is expected to be empty.
    text.start("pdftotext", {"-layout", "-f", n, "-l", n, pdf, "-"});
    EXPECT_TRUE(text.waitForFinished(30000));
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A note of some 3 MB of ordinary lines.
QString largeNote(int lines) {
    QString note;
    for (int n = 1; n <= lines; ++n) {
        // The line number is padded with zeros to seven digits, so 50000 becomes 0050000. Each
        // line then has 55 characters and a line feed, about 2.8 million characters for 50000
        // lines, and no two lines are alike.
        note += QString("Line %1 of a long note, written as ordinary prose.\n")
                    .arg(n, 7, 10, QChar('0'));
    }
    // Removes the last line feed, which would otherwise add an empty line after the last numbered
    // one.
    note.chop(1);
    return note;
}

TEST_F(PrintTest, ALargeNoteIsPrintedWholeFromItsFirstLineToItsLast) {
    enter("Banana");
    constexpr int lines = 50000;
    rig.Editor->setPlainText(largeNote(lines));
    print();
    EXPECT_EQ(barre(), "End of printing.");
    ASSERT_EQ(documents().size(), 1);
    const QList<PrintedPage>& pages = documents()[0].pages;
    ASSERT_GT(pages.size(), 100);
    qsizetype noteBlocks = 0;
    for (const PrintedPage& page : pages) {
        noteBlocks += page.blocks.size();
    }
    EXPECT_EQ(noteBlocks, 10 + lines); // the headings, then one block per line
    EXPECT_EQ(pages.last().blocks.last().text,
              "Line 0050000 of a long note, written as ordinary prose.");

    const QString pdf = documents()[0].outputFile;
    const QString first = pdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains("Notes :")) << first.toStdString();
    EXPECT_TRUE(first.contains("Line 0000001 of a long note, written as ordinary prose."))
        << first.toStdString();
    const QString last = pdfPageText(pdf, pages.size());
    EXPECT_TRUE(last.contains("Line 0050000 of a long note, written as ordinary prose."))
        << last.toStdString();
    // Nothing follows the note's last line.
    EXPECT_TRUE(last.trimmed().endsWith("Line 0050000 of a long note, written as ordinary prose."))
        << last.toStdString();
    EXPECT_TRUE(pdfPageText(pdf, pages.size() + 1).trimmed().isEmpty());
}

// While a long note is printed the window goes on: a timer started before printing fires while
// pages are still to come, the notice up.
TEST_F(PrintTest, TheEventLoopRunsBetweenThePagesOfALongPrint) {
    enter("Banana");
    rig.Editor->setPlainText(largeNote(5000));
    qsizetype pagesWhenFired = -1;
    bool noticeUp = false;
    QTimer tick;
    tick.setSingleShot(true);
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        pagesWhenFired = printer().pageCount();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            noticeUp = noticeUp || (w->objectName() == "FeuilleImp" && w->isVisible());
        }
    });
    dialogs.onNext("IMPRIM", [&](QDialog& d) {
        click(d, "Command3D1");
        tick.start();
    });
    rig.Imprimer->click();
    EXPECT_EQ(barre(), "End of printing.");
    ASSERT_EQ(documents().size(), 1);
    EXPECT_GE(pagesWhenFired, 1);
    EXPECT_LT(pagesWhenFired, documents()[0].pages.size());
    EXPECT_TRUE(noticeUp);
}

// What the window does between two pages cannot start another printing, nor change what is being
// printed: a second Print, a print from elsewhere and a theme chosen meanwhile are left aside.
TEST_F(PrintTest, NothingStartedBetweenTwoPagesDisturbsThePrinting) {
    enter("Banana");
    rig.Editor->setPlainText(largeNote(3000));
    PrintCommand& printing = rig.output.printing();
    std::optional<PrintCommand::Outcome> nested;
    QTimer meanwhile;
    meanwhile.setSingleShot(true);
    meanwhile.setInterval(0);
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        EXPECT_TRUE(printing.printing());
        rig.Imprimer->click();
        nested = printing.print({1, 1, -1}, {});
    });
    dialogs.onNext("IMPRIM", [&](QDialog& d) {
        type(d, "NBC", "1");
        d.findChild<QCheckBox*>("Tous")->setChecked(true);
        click(d, "Command3D1");
        meanwhile.start();
    });
    const int shownBefore = int(dialogs.shown.size());
    rig.Imprimer->click();
    EXPECT_FALSE(printing.printing());
    EXPECT_EQ(nested, PrintCommand::Outcome::Cancelled);
    EXPECT_EQ(dialogs.shown.size(), shownBefore + 1);
    EXPECT_EQ(barre(), "End of printing.");
    ASSERT_EQ(documents().size(), 1);
    EXPECT_EQ(pdfFiles().size(), 1);
    QStringList wordings;
    for (const PrintedPage& page : documents()[0].pages) {
        if (page.blocks.value(0).text == "Selected theme : ") {
            wordings << page.blocks[1].text;
        }
    }
    EXPECT_EQ(wordings, QStringList({"Apple", "Banana", "Cherry"}));
}

// The print control on its own: paragraphs running over pages, and a cancelled document.
class PrintControlTest : public ::testing::Test {
protected:
    void SetUp() override { printer.usePdfDirectory(dir.path()); }
    // The order of these members matters: files refers to sys, and printer to files, so each is
    // built after what it uses and destroyed before it. The directory comes first and so outlives
    // the control that writes there.
    QTemporaryDir dir;
    SysCalls sys;
    Files files{sys};
    PrintControl printer{files};
};

TEST_F(PrintControlTest, LongTextRunsOnOverAsManyPagesAsItNeeds) {
    printer.setHeader("left|centre|right");
    printer.action(PrintControl::StartDoc);
    QString paragraph;
    for (int i = 0; i < 400; ++i) {
        paragraph += QString("word%1 ").arg(i);
    }
    // Sixty short lines are printed before the long paragraph, which puts the paragraph well down
    // in the document so that the text must go over to another page.
    for (int i = 0; i < 60; ++i) {
        printer.print(QString("line %1").arg(i));
    }
    printer.print(paragraph);
    printer.action(PrintControl::EndDoc);
    ASSERT_EQ(printer.documents().size(), 1);
    const QList<PrintedPage>& pages = printer.documents()[0].pages;
    ASSERT_GE(pages.size(), 2);
    QStringList lines;
    QString carried;
    for (const PrintedPage& page : pages) {
        EXPECT_EQ(page.header, "left|centre|right");
        ASSERT_FALSE(page.blocks.isEmpty());
        // The printable area in pixels at the printer's resolution. Boxes are measured from its
        // top, so a block's bottom is compared with the height.
        const QRectF paper = printer.printer().pageLayout().paintRectPixels(printer.resolution());
        for (const PrintedBlock& b : page.blocks) {
            EXPECT_LE(b.box.bottom(), paper.height() + 0.01);
            if (b.text.startsWith("line ")) {
                lines << b.text;
            } else {
                // Whatever is not one of the short lines is a piece of the paragraph. The pieces
                // are joined in page order and without a separator, so a lost or repeated word or
                // space would show.
                carried += b.text;
            }
        }
    }
    EXPECT_EQ(lines.size(), 60);
    // The paragraph carried over a page break loses nothing and repeats nothing.
    EXPECT_EQ(carried, paragraph);
    EXPECT_GT(pages.last().blocks.size() + pages.first().blocks.size(), 2);
}

// Parts of a longer text printed as paragraphs are held by the document, however long the text
// lives elsewhere.
TEST_F(PrintControlTest, PartsOfATextArePrintedAsParagraphsTheDocumentKeeps) {
    printer.action(PrintControl::StartDoc);
    {
        // The text lives only in this inner block and is gone before EndDoc, so the document
        // cannot depend on it.
        const QString text =
            QString("first part\nsecond part\n\n") + QString("word ").repeated(3000);
        // Each call gives a start and a length. The first part is 10 characters with its line feed
        // at 10, and the second starts at 11 with 11 characters. Position 23 lies between two line
        // feeds, so length 0 gives an empty paragraph. The words start at 24 and take 3000 times
        // 5, or 15000 characters.
        printer.print(text, 0, 10);
        printer.print(text, 11, 11);
        printer.print(text, 23, 0);
        printer.print(text, 24, 15000);
    }
    printer.action(PrintControl::EndDoc);
    ASSERT_EQ(printer.documents().size(), 1);
    QStringList texts;
    for (const PrintedPage& page : printer.documents()[0].pages) {
        for (const PrintedBlock& b : page.blocks) {
            texts << b.text;
        }
    }
    ASSERT_GE(texts.size(), 4);
    // The first three paragraphs fit on one page each, so they keep their places 0 to 2 and
    // everything from index 3 on belongs to the long part.
    EXPECT_EQ(texts.mid(0, 3), QStringList({"first part", "second part", ""}));
    // The long part runs on over pages, in one block a page, losing and repeating nothing.
    EXPECT_GT(texts.size(), 4);
    EXPECT_EQ(texts.mid(3).join(QString()), QString("word ").repeated(3000));
}

TEST_F(PrintControlTest, AnAbortedDocumentLeavesNoFile) {
    printer.action(PrintControl::StartDoc);
    // A document that was started properly does not count as aborted, so the change after abort()
    // comes from that call.
    EXPECT_FALSE(printer.abortDoc());
    printer.print("never sent");
    printer.abort();
    EXPECT_TRUE(printer.abortDoc());
    // Text and the end of the document are ignored once it is aborted; the caller may go on to the
    // end without asking first.
    printer.print("after the abort");
    printer.action(PrintControl::EndDoc);
    EXPECT_TRUE(printer.documents().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // Starting a new document clears the abort of the previous one, and the control can be used
    // again.
    printer.action(PrintControl::StartDoc);
    EXPECT_FALSE(printer.abortDoc());
    printer.action(PrintControl::EndDoc);
    EXPECT_EQ(printer.documents().size(), 1);
}

TEST_F(PrintControlTest, APrinterChosenInThePrinterDialogTakesTheDocuments) {
    // Output to a file chosen in the dialog: the documents stay PDF files named as before.
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.followPrinterChoice();
    EXPECT_TRUE(printer.printsToPdf());
    EXPECT_EQ(printer.pdfDirectory(), dir.path());
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // The PDF half has been checked by now. Without a printer the rest is skipped, not failed, as
    // it needs a real choice.
    if (printers.isEmpty()) {
        GTEST_SKIP() << "no printer on this machine to choose";
    }
    printer.printer().setOutputFormat(QPrinter::NativeFormat);
    printer.printer().setPrinterName(printers.first());
    // Changing the QPrinter alone is not enough: the control takes up the new choice, here a
    // native printer in place of PDF files, when this is called.
    printer.followPrinterChoice();
    EXPECT_FALSE(printer.printsToPdf());
    EXPECT_EQ(printer.device(), printers.first());
}

// A print server whose printers a test takes away, as an administrator may while the program
// runs; there is no print server on the test machines.
TEST(PrintServerTest, APrinterRemovedFromTheServerGetsNoJobAndSaysSo) {
    QTemporaryDir dir;
    SysCalls sys;
    Files files{sys};
    // The list is captured by reference below, so changing it later changes what the control is
    // told about the printers on offer.
    QStringList offered = {"Office"};
    // The two functions replace the questions to the system: the name of the default printer, and
    // whether a given printer is still offered. With a default printer named, the control starts
    // out printing to it and not to PDF.
    PrintControl printer(files, {[] { return QStringLiteral("Office"); },
                                 [&](const QString& name) { return offered.contains(name); }});
    ASSERT_FALSE(printer.printsToPdf());
    EXPECT_EQ(printer.device(), "Office");
    // What the printer would be sent is spooled here: the machine has no printer to take it.
    printer.printer().setOutputFileName(dir.path() + "/spool.pdf");

    printer.action(PrintControl::StartDoc);
    ASSERT_FALSE(printer.abortDoc());
    EXPECT_FALSE(printer.fault().has_value());
    printer.print("sent to a printer that goes away");
    // The printer disappears after the page was printed but before the document ends. The check at
    // EndDoc has to notice it, so the document is not counted as printed.
    offered.clear();
    printer.action(PrintControl::EndDoc);
    EXPECT_TRUE(printer.abortDoc());
    ASSERT_TRUE(printer.fault().has_value());
    EXPECT_EQ(printer.fault()->kind, PrintFault::Kind::PrinterGone);
    // The fault carries the name of the printer, which lets a message say which one is gone.
    EXPECT_EQ(printer.fault()->where, "Office");
    EXPECT_TRUE(printer.documents().isEmpty());

    // Gone before the next document starts: nothing is begun.
    printer.action(PrintControl::StartDoc);
    EXPECT_TRUE(printer.abortDoc());
    ASSERT_TRUE(printer.fault().has_value());
    EXPECT_EQ(printer.fault()->kind, PrintFault::Kind::PrinterGone);

    // Back on the server: the next document goes through.
    offered = {"Office"};
    printer.action(PrintControl::StartDoc);
    // Starting a document clears the fault of the one before, so an earlier failure is not
    // reported again for a document that went through.
    EXPECT_FALSE(printer.fault().has_value());
    printer.print("sent");
    printer.action(PrintControl::EndDoc);
    EXPECT_FALSE(printer.fault().has_value());
    EXPECT_EQ(printer.documents().size(), 1);
}

} // namespace
} // namespace qb::test
