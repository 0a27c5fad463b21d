/*
 * Checks what a screen reader gets from the program over the accessibility bus. A Python reader
 * runs as a separate process and prints JSON: either a snapshot of all objects, which tree() turns
 * into a list for find() and within() to search, or the events heard while the program speaks. The
 * program has to answer the reader while the test waits for it, so every wait goes through
 * qWaitFor, which keeps the event loop running. Expected values are mostly taken from the live
 * widgets.
 */
#include "app/Feuille.h"
#include "macro/MacroEditor.h"
#include "macro/MacroText.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "tests/support/ProgramFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace qb::test {
namespace {

// The longest wait for the reader, two minutes; qWaitFor returns as soon as its condition holds.
constexpr int readerMs = 120000;
// Given to the reader as an argument and later said by the program as its last message, so both
// have to use the same text, and no probe may equal it.
constexpr char endOfMessages[] = "Bus check over.";

// What a screen reader reads of an object on the bus.
struct Heard {
    // The steps from the root down to the object, as child numbers; an object's path begins with
    // its parent's path.
    QStringList path;
    QString role;
    QString name;
    // Pairs of a relation's name and the names of its targets, such as ["labelled by", ["Number of
    // themes :"]].
    QJsonArray relations;
    // Only the beginning of a long text; see the large note's test, where it stops at 60
    // characters.
    QString text;
    QString line;
};

// The program's windows as tests/bus/read_bus.py reads them from the bus, while the program
// answers it.
class ScreenReaderBusTest : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "2");
        data.writeThemeFolder(
            "notes", {{"Apple", "fruit", 1, "apple note"}, {"Banana", "fruit", 2, "banana note"}});
        // The folder that the deletion test picks as Old.dat.
        data.writeFolder("Old", {"one"});
    }
    void TearDown() override {
        if (MacroText* macro = program().macroEditor().window()) {
            macro->hide();
        }
        // Objects given to deleteLater go only when an event loop gets to them; sending the events
        // here removes them before the fixture is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void startReader(QProcess& reader, const QStringList& arguments) {
        reader.start("/usr/bin/python3",
                     QStringList{QUILLBOX_SOURCE_DIR "/tests/bus/read_bus.py"} + arguments);
    }
    static QByteArray finish(QProcess& reader) {
        // A blocking waitForFinished would stop this thread from answering the reader, and each
        // would wait for the other. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, readerMs));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        return reader.readAllStandardOutput();
    }

    // Every object of the program on the bus; the line of each text at the offset given.
    static QList<Heard> tree(int lineAt = 0) {
        QProcess reader;
        startReader(reader, {"tree", QString::number(lineAt)});
        QList<Heard> heard;
        // Output that is not a JSON array gives an empty list, so find() then finds nothing and
        // the caller's assertion fails.
        for (const QJsonValue v : QJsonDocument::fromJson(finish(reader)).array()) {
            const QJsonObject o = v.toObject();
            QStringList path;
            for (const QJsonValue step : o["path"].toArray()) {
                path << QString::number(step.toInt());
            }
            heard.append({path, o["role"].toString(), o["name"].toString(),
                          o["relations"].toArray(), o["text"].toString(), o["line"].toString()});
        }
        return heard;
    }
    static std::optional<Heard> find(const QList<Heard>& heard, const QString& role,
                                     const QString& name) {
        // The first exact match of role and name wins; callers have to test the result before
        // using it.
        for (const Heard& h : heard) {
            if (h.role == role && h.name == name) {
                return h;
            }
        }
        return std::nullopt;
    }
    // The objects below the one given.
    static QList<Heard> within(const QList<Heard>& heard, const Heard& top) {
        QList<Heard> below;
        for (const Heard& h : heard) {
            // For a top at 0/2, the objects 0/2/1 and 0/2/1/0 are below it; 0/3/1 is not, and the
            // longer size keeps out 0/2 itself.
            if (h.path.size() > top.path.size() && h.path.mid(0, top.path.size()) == top.path) {
                below << h;
            }
        }
        return below;
    }

    void load(const QString& wording) {
        window().Liste->editField()->clear();
        QTest::keyClicks(window().Liste->editField(), wording);
        QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    }
};

TEST_F(ScreenReaderBusTest, AStatusLineMessageIsAnnouncedAsAStatusBars) {
    ASSERT_TRUE(start());
    QProcess reader;
    startReader(reader, {"listen", endOfMessages});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.canReadLine(); }, readerMs))
        << reader.readAllStandardError().toStdString();
    ASSERT_EQ(reader.readLine(), "ready\n");
    // The program may hear of the new listener a moment after the reader is ready: it says
    // something until the reader hears it.
    int probes = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The full stop comes and goes (first probe without, second with) so that each probe
            // differs from the one before; a repeated text might change nothing and raise no
            // event.
            program().status().say(++probes % 2 == 0 ? "Bus check begins." : "Bus check begins");
            return reader.canReadLine();
        },
        readerMs));
    ASSERT_EQ(reader.readLine(), "heard\n");
    program().status().say("Theme deleted.");
    program().status().say(endOfMessages);
    const QJsonArray heard = QJsonDocument::fromJson(finish(reader)).array();
    // Each message changes the status bar's name and inserts its text there.
    bool named = false;
    bool inserted = false;
    // One message can raise several events, so the flags gather over all of them. A name change
    // counts whatever its text, an insertion only with the text of the message itself.
    for (const QJsonValue v : heard) {
        const QJsonObject e = v.toObject();
        if (e["role"].toString() != "status bar") {
            continue;
        }
        named = named || e["type"].toString() == "object:property-change:accessible-name";
        inserted = inserted || (e["type"].toString() == "object:text-changed:insert" &&
                                e["text"].toString() == "Theme deleted.");
    }
    EXPECT_TRUE(named) << QJsonDocument(heard).toJson().toStdString();
    EXPECT_TRUE(inserted) << QJsonDocument(heard).toJson().toStdString();
}

TEST_F(ScreenReaderBusTest, TheCountIsLabelledByItsCaption) {
    ASSERT_TRUE(start());
    const QList<Heard> heard = tree();
    const std::optional<Heard> count = find(heard, "label", window().Nombre->text());
    ASSERT_TRUE(count);
    // The caption reaches the reader as a relation of the count, whose own name is just its
    // number.
    EXPECT_EQ(count->relations,
              QJsonArray({QJsonArray({"labelled by", QJsonArray({"Number of themes :"})})}));
    EXPECT_TRUE(find(heard, "status bar", window().Barre->text()));
}

TEST_F(ScreenReaderBusTest, TheMacroEditorsSpacersAndCountersAreNoMenuItems) {
    ASSERT_TRUE(start());
    load("Apple");
    window().vsInForm1->button(1, 2)->click();
    MacroText* macro = program().macroEditor().window();
    ASSERT_NE(macro, nullptr);
    const QList<Heard> heard = tree();
    const std::optional<Heard> bar = find(heard, "menu bar", "Menu bar");
    ASSERT_TRUE(bar);
    QStringList items;
    for (const Heard& h : within(heard, *bar)) {
        // One step longer than the bar's path means a direct child; entries deeper in the menus
        // are left out.
        if (h.path.size() == bar->path.size() + 1) {
            items << h.role + ": " + h.name.trimmed();
        }
    }
    EXPECT_EQ(items.mid(items.size() - 4),
              (QStringList{"separator: ", "label: " + macro->mnuLines->text(),
                           "separator: ", "label: " + macro->mnuWindow->text()}));
    // The last four are two spacers and two counters, so all the others have to be menu items.
    EXPECT_EQ(items.filter("menu item").size(), items.size() - 4);
}

TEST_F(ScreenReaderBusTest, ALargeNoteReadsWithLineEnds) {
    const QByteArray note = DataDir::groupedNote();
    data.writeRegistry("large", "1");
    data.writeThemeFolder("large", {{"Large", "big", 1, note}});
    ASSERT_TRUE(start());
    load("Large");
    // Without grouped lines the expectations below would say nothing about the case meant here.
    ASSERT_TRUE(window().Editor->note().linesGrouped());
    // Line 70 lies inside the second paragraph of lines.
    const int at =
        static_cast<int>(window().Editor->document()->toPlainText().indexOf("line 70 ")) + 3;
    const std::optional<Heard> editor = find(tree(at), "text", "Note");
    ASSERT_TRUE(editor);
    // Two lines of 23 characters with their line ends, and 14 of the third: 60 in all.
    EXPECT_EQ(editor->text, "line 0 of a large note\nline 1 of a large note\nline 2 of a la");
    EXPECT_EQ(editor->line, "line 70 of a large note\n");
}

TEST_F(ScreenReaderBusTest, TheDriveBoxAndTheDeleteFolderCaptionHaveNames) {
    ASSERT_TRUE(start());
    bool imported = false;
    dialogs.onNext("Import", [&](QDialog& d) {
        imported = true;
        // The tree is read while the dialog is open; the event loop inside tree() lets the program
        // answer from within this script.
        const QList<Heard> heard = tree();
        const std::optional<Heard> dialog = find(heard, "dialog", d.windowTitle());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(find(within(heard, *dialog), "combo box", "Volume"));
    });
    load("Apple");
    window().Importer->click();
    EXPECT_TRUE(imported);

    bool deleting = false;
    pickFolderToDelete("Old.dat");
    dialogs.onNext("Suppression", [&](QDialog& d) {
        deleting = true;
        const QList<Heard> heard = tree();
        const std::optional<Heard> dialog = find(heard, "dialog", d.windowTitle());
        ASSERT_TRUE(dialog);
        // The caption bar shows no caption here: its label is read by the window's title.
        QStringList labels;
        for (const Heard& h : within(heard, *dialog)) {
            if (h.role == "label") {
                labels << h.name;
            }
        }
        EXPECT_TRUE(labels.contains(d.windowTitle())) << labels.join(" | ").toStdString();
        // A null QString equals an empty one, so this finds any label in the dialog that has no
        // name.
        EXPECT_FALSE(labels.contains(QString())) << labels.join(" | ").toStdString();
    });
    window().vsInForm1->button(0, 2)->click();
    EXPECT_TRUE(deleting);
}

} // namespace
} // namespace qb::test
