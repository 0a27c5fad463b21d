/*
 * Starts the program on a small data directory, drives it with keystrokes and clicks, and compares
 * what Qt's accessibility interfaces report with what the widgets show. The fixture class prepares
 * the folders and supplies the helpers; the tests call start() before they use window(), except
 * the one that builds its windows directly. Dialogs are checked inside handlers queued with
 * dialogs.onNext before the click that opens them, and a flag set in a handler proves that its
 * checks ran. The later tests look at single controls: their names, roles, descriptions, relations
 * and text offsets.
 */
#include "app/Feuille.h"
#include "macro/MacroEditor.h"
#include "macro/MacroText.h"
#include "output/FeuilleImp.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "search/Confirm.h"
#include "search/SearchCont.h"
#include "tests/support/FormChecks.h"
#include "tests/support/ProgramFixture.h"
#include "vocal/Wave.h"

#include "output/Import.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/StatusLine.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace qb::test {
namespace {

class ScreenReaderTest : public ProgramFixture {
protected:
    void SetUp() override {
        // The "2" equals the highest note number given to the themes below.
        data.writeRegistry("notes", "2");
        data.writeThemeFolder(
            "notes", {{"Apple", "fruit", 1, "apple note"}, {"Banana", "fruit", 2, "banana note"}});
        // Banana has note number 2, so this file is its vocal comment; being there is enough, and
        // it may be empty.
        data.write("nt2.wav", QByteArray());
        // A second folder, so that one other than the folder in use can be picked for deletion.
        data.writeFolder("Old", {"one"});
    }
    void TearDown() override {
        // The macro window exists only in tests that opened it, hence the null check.
        if (MacroText* macro = program().macroEditor().window()) {
            macro->hide();
        }
        // The null receiver stands for every object. Deferred deletions otherwise wait for an
        // event loop to take them up; here they run before the fixture goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Chooses a theme as a user does, by typing its wording and pressing Return. The field is
    // cleared first because the key clicks add to whatever text it holds.
    void load(const QString& wording) {
        window().Liste->editField()->clear();
        QTest::keyClicks(window().Liste->editField(), wording);
        QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    }
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // offending texts or controls, and the trace says in which window.
    void expectHeardAsShown(QWidget& w) {
        SCOPED_TRACE(w.objectName().toStdString());
        EXPECT_EQ(unheardTexts(w), QStringList());
        EXPECT_EQ(unnamedControls(w), QStringList());
    }
    // Qt tells the bus of a label's new text, and a screen reader speaks it, only while the label
    // has no name of its own.
    static bool announced(QLabel* label) { return label->accessibleName().isEmpty(); }
    // The object must be one that Qt has an interface for: the result is used without a null
    // check.
    static QString nameOf(QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    }
    // The interface the bus knows a menu bar's item by.
    static QAccessibleInterface* itemOf(QMenuBar& bar, QAction* item) {
        // Walks the bar's children and compares the object behind each with the action; an action
        // without a child on the bar gives null.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&bar);
        for (int i = 0; i < face->childCount(); ++i) {
            if (face->child(i)->object() == item) {
                return face->child(i);
            }
        }
        return nullptr;
    }
};

TEST_F(ScreenReaderTest, EveryWindowIsHeardAsItIsShown) {
    // Queued before start() because the splash is shown from within it.
    dialogs.onNext("Salut", [&](QDialog& d) {
        expectHeardAsShown(d);
        click(d, "Command3D2");
    });
    ASSERT_TRUE(start());
    Feuille& w = window();
    expectHeardAsShown(w);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&w)->role(), QAccessible::Window);

    // Both notes are filed under "fruit", so the search has results to show. The window is then
    // checked a second time, with the result count visible.
    load("Banana");
    QTest::keyClicks(w.SQL, "fruit");
    QTest::keyClick(w.SQL, Qt::Key_Return);
    ASSERT_TRUE(w.NbreRep->isVisible());
    expectHeardAsShown(w);

    std::initializer_list<std::pair<QToolButton*, const char*>> folderDialogs = {
        {w.vsInForm1->button(0, 0), "Newf"}, {w.vsInForm1->button(0, 1), "OpenDos"}};
    for (const auto& [button, dialog] : folderDialogs) {
        // Without this flag a dialog that never opened would pass, since its expectations stand
        // only in the handler.
        bool shown = false;
        dialogs.onNext(dialog, [&](QDialog& d) {
            shown = true;
            // Where the dialog has a file list, its first row is selected, so that the check sees
            // the dialog with a choice made.
            if (auto* list = d.findChild<QListWidget*>("Fichier1")) {
                list->setCurrentRow(0);
            }
            expectHeardAsShown(d);
        });
        button->click();
        EXPECT_TRUE(shown) << dialog;
    }
    bool deleting = false;
    // The folder choice and the handler for the next dialog must both be in place before the click
    // below, which runs through the two.
    pickFolderToDelete("Old.dat");
    dialogs.onNext("Suppression", [&](QDialog& d) {
        deleting = true;
        expectHeardAsShown(d);
    });
    w.vsInForm1->button(0, 2)->click();
    EXPECT_TRUE(deleting);

    for (const auto& [button, dialog] :
         std::initializer_list<std::pair<QAbstractButton*, const char*>>{{w.Chercher, "ChRemp"},
                                                                         {w.Imprimer, "IMPRIM"},
                                                                         {w.Importer, "Import"},
                                                                         {w.OpenVocal, "Wave"}}) {
        bool shown = false;
        dialogs.onNext(dialog, [&](QDialog& d) {
            shown = true;
            expectHeardAsShown(d);
            // The button is looked up by object name and type; a dialog without such a push button
            // is simply left when the handler returns.
            if (auto* quit = d.findChild<QPushButton*>("Quit")) {
                quit->click();
            }
        });
        button->click();
        EXPECT_TRUE(shown) << dialog;
    }

    // The macro editor is no queued dialog: it stays open after the click returns, so it is
    // checked from here.
    w.vsInForm1->button(1, 2)->click();
    MacroText* macro = program().macroEditor().window();
    ASSERT_NE(macro, nullptr);
    expectHeardAsShown(*macro);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(macro)->role(), QAccessible::Window);
}

TEST_F(ScreenReaderTest, TheDialogsMadeApartAreHeardAsShown) {
    Confirm confirm;
    SearchCont searchCont;
    // The printing window gets no parent and a callback that does nothing, as only its texts are
    // looked at.
    FeuilleImp printing(nullptr, [] {});
    for (QWidget* d : std::initializer_list<QWidget*>{&confirm, &searchCont, &printing}) {
        expectHeardAsShown(*d);
    }
}

// A control showing a changing text is heard by that text, follows each change, and says what
// it is in its description.
TEST_F(ScreenReaderTest, ChangingTextsAreHeardAsTheyChange) {
    ASSERT_TRUE(start());
    Feuille& w = window();
    // The description is the fixed half of what is heard: it says what the control is, while the
    // name carries the text that changes.
    const struct {
        QWidget* control;
        const char* description;
    } roles[] = {
        {w.Nombre, "Number of themes."},
        {w.Cadre, "Abstract search."},
        {w.NbreRep, "Number of results."},
        {w.Barre, "Status. Double-click to remove."},
        {w.Vocal, "Vocal comment. Vocal notes manager."},
        {w.Etiquette5, "Date."},
        {w.Etiquette3, "Time. Folder used !"},
    };
    for (const auto& row : roles) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(row.control)->text(QAccessible::Description),
            row.description);
        // Only the labels in the table are held to having no name of their own; for another kind
        // of widget the cast gives null.
        if (auto* label = qobject_cast<QLabel*>(row.control)) {
            EXPECT_TRUE(announced(label));
        }
    }

    // Banana is the theme with the wave file from SetUp.
    load("Banana");
    EXPECT_EQ(nameOf(w.Vocal), "Vocal comment available");
    QTest::keyClicks(w.SQL, "fruit");
    QTest::keyClick(w.SQL, Qt::Key_Return);
    EXPECT_EQ(nameOf(w.Cadre), "Searching ...");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.Cadre)->role(), QAccessible::Grouping);
    // Apple and Banana both match, which makes two. The step forward below then moves from the
    // first result to the second, and the name keeps the leading blank of the shown text.
    EXPECT_EQ(nameOf(w.NbreRep), "2 responses.");
    EXPECT_EQ(nameOf(w.Barre), "The request is contented.");
    w.Avant->click();
    EXPECT_EQ(nameOf(w.NbreRep), " 2 / 2");

    clock.advance(1000);
    // Checked first, so that the comparison below cannot succeed on two empty strings.
    EXPECT_FALSE(w.Etiquette3->text().isEmpty());
    EXPECT_EQ(nameOf(w.Etiquette3), w.Etiquette3->text());
    EXPECT_EQ(nameOf(w.Etiquette5), w.Etiquette5->text());

    // Adds a third theme to the two from SetUp. The count is trimmed before it is compared with
    // "3", so blanks around the number do not matter.
    w.Liste->editField()->setText("Cherry");
    w.Ajouter->click();
    EXPECT_EQ(nameOf(w.Nombre), w.Nombre->text());
    EXPECT_EQ(nameOf(w.Nombre).trimmed(), "3");
    EXPECT_EQ(nameOf(w.vsInForm1), w.vsInForm1->caption());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.vsInForm1)->role(), QAccessible::TitleBar);
}

// The themes are heard as a list of their wordings, the one the list marks as selected, and the
// list follows a theme added.
TEST_F(ScreenReaderTest, TheThemeListIsHeardAsAListOfThemes) {
    ASSERT_TRUE(start());
    Feuille& w = window();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.Liste->listView());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Themes");
    // Reads the children anew at each call, so the same function serves before and after a theme
    // is added.
    const auto heard = [&] {
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) {
            EXPECT_EQ(list->child(i)->role(), QAccessible::ListItem);
            names << list->child(i)->text(QAccessible::Name);
        }
        return names;
    };
    EXPECT_EQ(heard(), w.Liste->entries());
    // The comparison above only shows that the interface agrees with the widget; this one fixes
    // the wordings and their order.
    EXPECT_EQ(heard(), (QStringList{"Apple", "Banana"}));

    load("Banana");
    // Banana is the second row, index 1. The focus child is compared by pointer below, so the list
    // must hand out the same interface for a row each time.
    QAccessibleInterface* banana = list->child(1);
    EXPECT_TRUE(banana->state().selected);
    EXPECT_TRUE(banana->state().focused);
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_EQ(list->focusChild(), banana);

    w.Liste->editField()->setText("Cherry");
    w.Ajouter->click();
    EXPECT_EQ(heard(), w.Liste->entries());
    EXPECT_EQ(list->childCount(), 3);
}

TEST_F(ScreenReaderTest, TheMacroEditorsCountersAreHeardAndAnnounced) {
    ASSERT_TRUE(start());
    load("Apple");
    window().vsInForm1->button(1, 2)->click();
    MacroText* macro = program().macroEditor().window();
    ASSERT_NE(macro, nullptr);
    // The text gains two lines, and showLineCount() then brings the counter up to date before its
    // name is compared with the menu item's text.
    macro->MEditor->appendPlainText("more\nand more");
    macro->showLineCount();
    QAccessibleInterface* lines = itemOf(*macro->menuBar, macro->mnuLines);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->text(QAccessible::Name), macro->mnuLines->text());
    EXPECT_EQ(nameOf(macro->menuBar), "Menu bar");
}

// A message on the status line is heard as a status bar's: by its text, and told as a change of
// that text, as a screen reader speaks it.
TEST_F(ScreenReaderTest, AStatusLineMessageIsHeardAsAStatusBars) {
    ASSERT_TRUE(start());
    QLabel* barre = window().Barre;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(barre);
    EXPECT_EQ(face->role(), QAccessible::StatusBar);
    program().status().say("Theme deleted.");
    EXPECT_EQ(face->text(QAccessible::Name), "Theme deleted.");
    ASSERT_NE(face->textInterface(), nullptr);
    // An end of -1 is expected to give the whole message, whose length is 5 + 1 + 8 = 14
    // characters.
    EXPECT_EQ(face->textInterface()->text(0, -1), "Theme deleted.");
    EXPECT_EQ(face->textInterface()->characterCount(), 14);
}

// The count is labelled by its caption, and the drive box and the delete-folder caption have
// names of their own.
TEST_F(ScreenReaderTest, TheCountTheDriveBoxAndTheDeleteCaptionAreNamed) {
    ASSERT_TRUE(start());
    Feuille& w = window();
    bool labelled = false;
    // One relation must satisfy both conditions, the right label object and the right text; other
    // relations do no harm.
    for (const auto& [label, relation] :
         QAccessible::queryAccessibleInterface(w.Nombre)->relations(QAccessible::Label)) {
        labelled = labelled || (label->object() == w.Etiquette1 &&
                                label->text(QAccessible::Name) == "Number of themes :");
    }
    EXPECT_TRUE(labelled);

    bool imported = false;
    dialogs.onNext("Import", [&](QDialog& d) {
        imported = true;
        // The cast to a reference throws if the dialog is of another type, so a wrong dialog
        // cannot go unnoticed.
        QAccessibleInterface* drive =
            QAccessible::queryAccessibleInterface(dynamic_cast<Import&>(d).Lecteur);
        EXPECT_EQ(drive->role(), QAccessible::ComboBox);
        EXPECT_EQ(drive->text(QAccessible::Name), "Volume");
        EXPECT_EQ(drive->text(QAccessible::Value), dynamic_cast<Import&>(d).Lecteur->currentText());
        // The assertion leaves only the handler when it fails, but it keeps child(0) from being
        // asked for on an empty box.
        ASSERT_EQ(drive->childCount(), 1);
        EXPECT_EQ(drive->child(0)->role(), QAccessible::List);
    });
    load("Apple");
    w.Importer->click();
    EXPECT_TRUE(imported);

    bool deleting = false;
    pickFolderToDelete("Old.dat");
    dialogs.onNext("Suppression", [&](QDialog& d) {
        deleting = true;
        auto* caption = d.findChild<QLabel*>("CaptionTitle");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(nameOf(caption), d.windowTitle());
        // Needed because an empty name would equal an empty window title.
        EXPECT_FALSE(nameOf(caption).isEmpty());
    });
    w.vsInForm1->button(0, 2)->click();
    EXPECT_TRUE(deleting);
}

// The blank spacers and the counters of the macro editor's menu bar are no commands: a screen
// reader hears separators and texts there, and every other item as a menu.
TEST_F(ScreenReaderTest, TheMacroEditorsSpacersAndCountersAreNoCommands) {
    ASSERT_TRUE(start());
    load("Apple");
    window().vsInForm1->button(1, 2)->click();
    MacroText* macro = program().macroEditor().window();
    ASSERT_NE(macro, nullptr);
    const std::pair<QAction*, QAccessible::Role> items[] = {
        {macro->mnu08, QAccessible::Separator},
        {macro->mnuLines, QAccessible::StaticText},
        {macro->mnu10, QAccessible::Separator},
        {macro->mnuWindow, QAccessible::StaticText},
    };
    for (const auto& [item, role] : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        QAccessibleInterface* face = itemOf(*macro->menuBar, item);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), role);
        EXPECT_EQ(face->text(QAccessible::Name), item->text());
        // Without an action interface a screen reader is offered nothing to press on these items.
        EXPECT_EQ(face->actionInterface(), nullptr);
        EXPECT_EQ(face->parent()->object(), macro->menuBar);
    }
    // The contrast case: an ordinary menu on the same bar keeps the menu item role.
    EXPECT_EQ(itemOf(*macro->menuBar, macro->mnu01->menuAction())->role(), QAccessible::MenuItem);
}

// A note large enough to be held in paragraphs of lines reads with a line end after each line,
// as a small one does.
TEST_F(ScreenReaderTest, ALargeNoteReadsWithLineEnds) {
    const QByteArray note = DataDir::groupedNote();
    data.writeRegistry("large", "1");
    data.writeThemeFolder("large", {{"Large", "big", 1, note}});
    ASSERT_TRUE(start());
    load("Large");
    // Guards the premise: were the note not held in grouped lines, the checks below would pass
    // without testing the conversion of line separators.
    ASSERT_TRUE(window().Editor->note().linesGrouped());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window().Editor);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    // The first line has 22 characters and its line end makes 23, so 17 characters of the second
    // line complete the 40.
    EXPECT_EQ(text->text(0, 40), "line 0 of a large note\nline 1 of a large");
    EXPECT_FALSE(face->text(QAccessible::Value).contains(QChar::LineSeparator));
    // QTextDocument also counts the final paragraph end, which is no part of the text read out.
    EXPECT_EQ(text->characterCount(), window().Editor->document()->characterCount() - 1);

    // Line 70 lies in the second paragraph, between two line separators.
    const int at = static_cast<int>(face->text(QAccessible::Value).indexOf("line 70 ")) + 3;
    int from = 0;
    int to = 0;
    // The offset lies inside the line, so both of its ends have to be searched for. The blank
    // after "70" in the search text keeps longer numbers such as 700 from matching.
    EXPECT_EQ(text->textAtOffset(at, QAccessible::LineBoundary, &from, &to),
              "line 70 of a large note\n");
    // Reading the range back shows that the reported offsets fit the returned string.
    EXPECT_EQ(text->text(from, to), "line 70 of a large note\n");
    EXPECT_EQ(text->textBeforeOffset(at, QAccessible::LineBoundary, &from, &to),
              "line 69 of a large note\n");
    EXPECT_EQ(text->textAfterOffset(at, QAccessible::LineBoundary, &from, &to),
              "line 71 of a large note\n");
    // The offset is three past the "l" of "line", which is the "e".
    EXPECT_EQ(text->textAtOffset(at, QAccessible::CharBoundary, &from, &to), "e");
    // The line separator that ends it is read as a line end.
    const int end = at - 3 + static_cast<int>(qstrlen("line 70 of a large note"));
    // The line has 23 characters, so its separator stands 23 past its start. The range is half
    // open: one character runs from end to end + 1.
    EXPECT_EQ(text->textAtOffset(end, QAccessible::CharBoundary, &from, &to), "\n");
    EXPECT_EQ(from, end);
    EXPECT_EQ(to, end + 1);
}

} // namespace
} // namespace qb::test
