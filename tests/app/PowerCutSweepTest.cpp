#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "core/Appearance.h"
#include "folders/FolderCommands.h"
#include "platform/clock/ManualClock.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/widgets/ColorDialogWindow.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "tests/support/PowerCutSysCalls.h"
#include "tests/support/PowerCutVfs.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TemplateDatabase.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeList.h"
#include "themes/ThemeSelection.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

namespace qb::test {
namespace {

// One change of the user's: what the program does, whether it told the user the change was made,
// and whether the change is there after a restart.
struct Operation {
    const char* name;
    std::function<void(MainProgram&, ScriptedDialogHost&, Files&)> run;
    std::function<bool(MainProgram&, const ScriptedDialogHost&)> reported;
    std::function<bool(const DataDir&)> present;
};

QStringList folderWordings(const DataDir& d, const QString& folder) {
    QStringList w = d.tableWordings(folder);
    std::stable_sort(w.begin(), w.end(), &ThemeList::before);
    return w;
}

void highlight(QDialog& d, const QString& entry) {
    auto* list = d.findChild<QListWidget*>("Fichier1");
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
}

const Operation operations[] = {
    {"add",
     [](MainProgram& p, ScriptedDialogHost&, Files&) {
         p.window().Liste->setText("Date");
         p.editing().add("Date");
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Liste->entries().contains("Date");
     },
     [](const DataDir& d) { return d.tableWordings("notes").contains("Date"); }},
    {"modify",
     [](MainProgram& p, ScriptedDialogHost&, Files&) {
         p.window().Liste->setText("Blueberry");
         p.editing().modify("Blueberry");
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Liste->entries().contains("Blueberry");
     },
     [](const DataDir& d) { return d.tableWordings("notes").contains("Blueberry"); }},
    {"delete",
     [](MainProgram& p, ScriptedDialogHost&, Files&) {
         p.editing().deletePressed(Qt::RightButton);
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return !p.window().Liste->entries().contains("Banana");
     },
     [](const DataDir& d) { return !d.tableWordings("notes").contains("Banana"); }},
    {"note save",
     [](MainProgram& p, ScriptedDialogHost&, Files&) {
         p.window().Editor->setPlainText("banana, rewritten");
         p.window().Editor->setModified(true);
         p.selection().saveOnLeavingEditor();
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Barre->text() == ThemeSelection::noteSaved;
     },
     [](const DataDir& d) { return d.read("nt2.bnt") == "banana, rewritten"; }},
    {"folder create",
     [](MainProgram& p, ScriptedDialogHost& dialogs, Files&) {
         dialogs.onNext("Newf", [](QDialog& d) {
             type(d, "Texte1", "Fresh");
             click(d, "Command3D2");
         });
         p.folders().newFolder();
     },
     [](MainProgram& p, const ScriptedDialogHost& dialogs) {
         return p.state().currentFolder == "Fresh" && dialogs.messages.isEmpty();
     },
     [](const DataDir& d) {
         return d.read("quillbox.dat").startsWith("Fresh\r\n") && d.exists("Fresh.dat") &&
                d.exists("Fresh.org") && d.exists("Fresh.mdb");
     }},
    {"folder delete",
     [](MainProgram& p, ScriptedDialogHost& dialogs, Files&) {
         dialogs.onNext("OpenDos", [](QDialog& d) {
             highlight(d, "Old.dat");
             click(d, "Command3D1");
         });
         dialogs.onNext("Suppression", [](QDialog& d) { click(d, "Command3D1"); });
         p.folders().deleteFolder();
     },
     [](MainProgram&, const ScriptedDialogHost& dialogs) { return dialogs.messages.isEmpty(); },
     [](const DataDir& d) {
         return !d.exists("Old.dat") && !d.exists("Old.mdb") && !d.exists("nt5.bnt");
     }},
    {"appearance change",
     [](MainProgram& p, ScriptedDialogHost& dialogs, Files& files) {
         dialogs.onNext("ColorDialog", [](QDialog& d) {
             static_cast<ColorDialogWindow&>(d).setCurrentColor(QColor(0, 0, 255));
             click(d, "OkButton");
         });
         CommonDialog dialog(dialogs, &p.window());
         Appearance appearance(p.state(), files);
         const bool saved = appearance.change(Appearance::Kind::Background, dialog,
                                              *p.window().Editor, p.window());
         p.window().Barre->setText(saved ? "saved" : "not saved");
     },
     [](MainProgram& p, const ScriptedDialogHost&) { return p.window().Barre->text() == "saved"; },
     [](const DataDir& d) { return d.read("notes.org").contains("\r\n 16711680\r\n"); }},
};

void PrintTo(const Operation& o, std::ostream* os) {
    *os << o.name;
}

// The power goes at every file call of a change in turn, SQLite's included. After each cut the
// directory is put back to what had reached the disk, and the program starts on it again: it must
// start, show the table's themes in order, each with its note, keep a counter above every note,
// leave no backup or temporary name, and have kept every change it said was made.
class PowerCutSweep : public ::testing::TestWithParam<Operation> {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "7");
        data.writeThemeFolder("notes", {{"Apple", "a", 1, "apple"},
                                        {"Banana", "b", 2, "banana"},
                                        {"Cherry", "c", 3, "cherry"}});
        data.writeThemeFolder("Old", {{"Five", "", 5, "five"}, {"Seven", "", 7, "seven"}});
        data.write("nt7.wav", "RIFF");
        // The templates a new folder is made from.
        data.write("quillbox.org", DataDir::designAppearance());
        ASSERT_TRUE(writeTemplateDatabase(data.path("quillbox.mdb")));
        data.write("quillbox.ldb", {});
        for (const QString& name : QDir(data.base()).entryList(QDir::Files)) {
            pristine[name] = data.read(name);
        }
    }

    void reset() {
        for (const QString& name : QDir(data.base()).entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(data.path(name));
        }
        for (auto it = pristine.cbegin(); it != pristine.cend(); ++it) {
            data.write(it.key(), it.value());
        }
    }

    Paths paths() const { return {QStringLiteral(QUILLBOX_SOURCE_DIR "/resources"), data.base()}; }

    // Runs the operation with the power cut at call n; whether the power went before its end.
    bool runWithCutAt(int n, bool& reported, int& calls) {
        bool cut = false;
        {
            Files files(power);
            ScriptedDialogHost dialogs;
            MainProgram program(Services{clock, dialogs, files}, paths());
            dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
            EXPECT_TRUE(program.start());
            program.window().Liste->setText("Banana");
            program.selection().loadTypedWording();
            power.watch(data.base());
            power.cutAt(n);
            GetParam().run(program, dialogs, files);
            cut = power.cutReached();
            reported = GetParam().reported(program, dialogs);
            calls = power.callsMade();
            // The program goes down with the machine: nothing it does on its way out, SQLite
            // closing its databases included, reaches the disk.
            power.powerGoes();
        }
        power.restoreDurable();
        return cut;
    }

    // What a restart finds; the number of broken promises.
    int violationsAfterRestart(bool reported) {
        int violations = 0;
        const auto expect = [&](bool holds, const std::string& what) {
            if (!holds) {
                ++violations;
                ADD_FAILURE() << what;
            }
        };
        SysCalls normal;
        Files files(normal);
        ScriptedDialogHost dialogs;
        MainProgram program(Services{clock, dialogs, files}, paths());
        dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
        const bool started = program.start();
        expect(started, "the program starts");
        if (!started) {
            return violations;
        }
        const QString folder = program.state().currentFolder;
        const QStringList table = folderWordings(data, folder);
        expect(program.window().Liste->entries() == table, "list and table hold the same themes");
        qint64 highest = 0;
        Database db;
        expect(db.open(data.path(folder + ".mdb")), "the database opens");
        db.select("Select Fichier from THEMES", {}, [&](const Database::Row& row) {
            const qint64 number = row.value(0).toLongLong();
            highest = std::max(highest, number);
            expect(data.exists(QString("nt%1.bnt").arg(number)), "every row has its note");
        });
        expect(program.state().counter >= highest, "the counter names no existing note");
        expect(program.state().counter >= 7, "the counter never goes back");
        const QStringList left = QDir(data.base()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left) {
            expect(!name.startsWith('.') &&
                       !QRegularExpression("^(quillbox\\.old|transit\\.org|themes\\.old|.*\\.tra)$")
                            .match(name)
                            .hasMatch(),
                   "no backup or temporary name left: " + name.toStdString());
        }
        expect(!data.exists("Old.dat") || left.filter(QRegularExpression("^Old\\.")).size() == 4,
               "a folder is whole or gone");
        if (reported) {
            expect(GetParam().present(data), "what was reported saved is there");
        }
        return violations;
    }

    DataDir data;
    ManualClock clock;
    QHash<QString, QByteArray> pristine;
    PowerCutSysCalls power;
    // SQLite's files go through the same machine as the program's own.
    PowerCutVfs engineFiles{power};
};

TEST_P(PowerCutSweep, NothingReportedSavedIsLostAndListAndTableAgree) {
    int cases = 0;
    int violations = 0;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE(n);
        reset();
        bool reported = false;
        int calls = 0;
        const bool cut = runWithCutAt(n, reported, calls);
        if (n == 1 && calls == 0) {
            GTEST_SKIP() << GetParam().name << " does not go through the file calls";
        }
        ++cases;
        violations += violationsAfterRestart(reported);
        if (!cut) {
            EXPECT_TRUE(reported) << "the change ran to its end";
            std::printf("power cut sweep, %s: %d cases, %d violations\n", GetParam().name, cases,
                        violations);
            return;
        }
    }
    FAIL() << "the change never finished";
}

INSTANTIATE_TEST_SUITE_P(Changes, PowerCutSweep, ::testing::ValuesIn(operations),
                         [](const auto& operation) {
                             std::string name = operation.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
} // namespace qb::test
