#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "core/Registry.h"
#include "platform/clock/ManualClock.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ChangeRunner.h"
#include "tests/support/ProgramFixture.h"
#include "themes/ThemeList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

namespace qb::test {
namespace {

// What the changes the child reported leave: each theme's wording and the content of its note,
// once saved.
using Themes = QMap<QString, QByteArray>;

void apply(Themes& themes, const QStringList& op) {
    if (op[0] == "add") {
        themes.insert(op[1], {});
    } else if (op[0] == "delete") {
        themes.remove(op[1]);
    } else if (op[0] == "modify") {
        themes.insert(op[2], themes.take(op[1]));
    } else if (op[0] == "note") {
        themes[op[1]] = ("note " + op[2]).toUtf8();
    } else if (op[0] == "type") {
        themes[op[1]] += typedKeys.toUtf8();
    }
}

// The change the kill fell in, and for typing, when each step of it was typed and when the kill
// came (milliseconds since the epoch).
struct InFlight {
    QStringList op;
    QList<std::pair<qint64, int>> typed;
    qint64 killedAt = 0;
    // The keys typed more than half a second before the kill: those must come back.
    int keysOwed() const {
        int owed = 0;
        for (const auto& [at, keys] : typed) {
            if (at < killedAt - 500) {
                owed = keys;
            }
        }
        return owed;
    }
    // The keys the child may have typed before it died.
    int keysTyped() const {
        return typed.isEmpty() ? 0 : std::min<int>(typed.last().second + 1, int(typedKeys.size()));
    }
};

// A child process makes random changes and is killed with SIGKILL at a random moment; after each
// kill the program starts on what it left. The registry parses, the counter never goes back and
// names no existing note, list and table hold the same wordings in order, every row has its note,
// every change the child saw made is there (the one it was making may or may not be), and no
// backup or temporary name is left.
class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "3");
        data.writeThemeFolder("notes", {{"Apple", "a", 1, "apple"},
                                        {"Banana", "b", 2, "banana"},
                                        {"Cherry", "c", 3, "cherry"}});
        expected = {{"Apple", "apple"}, {"Banana", "banana"}, {"Cherry", "cherry"}};
    }

    // One round: the child runs until the kill; what it reported is applied to expected.
    InFlight killOnce(int round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(changeRunnerDirVariable, data.base());
        env.insert(changeRunnerRoundVariable, QString::number(round));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        EXPECT_TRUE(child.waitForStarted(20000));
        // The kill comes after a random number of lines, one per file call besides those around
        // each change, so it falls before any step of one. What the child printed before it died
        // is read after the kill: the child goes on meanwhile.
        const int killAfter = int(random.bounded(1, 400));
        QByteArray printed;
        while (printed.count('\n') < killAfter && child.state() == QProcess::Running) {
            child.waitForReadyRead(20000);
            printed += child.readAllStandardOutput();
        }
        const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
        child.kill();
        child.waitForFinished(20000);
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child ended before the kill";
        printed += child.readAllStandardOutput();
        InFlight inFlight;
        inFlight.killedAt = killedAt;
        QList<QByteArray> lines = printed.split('\n');
        lines.removeLast(); // a line the kill cut short, or nothing
        for (const QByteArray& line : lines) {
            const QStringList words = QString::fromUtf8(line).split(' ');
            if (words[0] == "begin") {
                inFlight.op = words.mid(1);
                inFlight.typed.clear();
            } else if (words[0] == "typed") {
                inFlight.typed.append({words[1].toLongLong(), words[2].toInt()});
            } else if (words[0] == "done") {
                apply(expected, words.mid(1));
                inFlight.op.clear();
                inFlight.typed.clear();
            }
        }
        return inFlight;
    }

    // A kill while typing: the note and the abstract hold every key typed half a second before
    // the kill, and at most the keys typed before it; a violation is told.
    void checkTyping(const InFlight& inFlight, const Themes& found, Database& db,
                     const std::function<void(bool, const std::string&)>& expect) {
        const QString wording = inFlight.op.value(1);
        const int owed = inFlight.keysOwed();
        const int typed = inFlight.keysTyped();
        const QByteArray note = found.value(wording);
        const QByteArray base = expected.value(wording);
        const qsizetype keys = note.size() - base.size();
        expect(note.startsWith(base) && keys >= owed && keys <= typed &&
                   typedKeys.toUtf8().startsWith(note.mid(base.size())),
               "the note holds the keys typed before the kill: \"" + note.toStdString() + "\", " +
                   std::to_string(owed) + " to " + std::to_string(typed) + " keys");
        const QString abstract = db.value("Select Commentaires from THEMES where Id = ?", {wording})
                                     .value_or(QVariant())
                                     .toString();
        const QString abstractBase = inFlight.op.value(2);
        const qsizetype abstractKeys = abstract.size() - abstractBase.size();
        expect(abstract.startsWith(abstractBase) && abstractKeys >= owed && abstractKeys <= typed &&
                   typedKeys.startsWith(abstract.mid(abstractBase.size())),
               "the abstract holds the keys typed before the kill: \"" + abstract.toStdString() +
                   "\" of \"" + abstractBase.toStdString() + "\", " + std::to_string(owed) +
                   " to " + std::to_string(typed) + " keys");
        if (owed > 0) {
            ++typingKills;
        }
        expected[wording] = note;
    }

    // The number of broken promises found by a start after the kill.
    int violationsAfterRestart(const InFlight& kill) {
        const QStringList& inFlight = kill.op;
        int violations = 0;
        const auto expect = [&](bool holds, const std::string& what) {
            if (!holds) {
                ++violations;
                ADD_FAILURE() << what;
            }
        };
        expect(Registry::isValid(data.read("quillbox.dat")) || data.exists("quillbox.old"),
               "the registry parses or its copy stands");
        ManualClock clock;
        ScriptedDialogHost dialogs;
        SysCalls sys;
        Files files(sys);
        MainProgram program(Services{clock, dialogs, files},
                            Paths{QCoreApplication::applicationDirPath(), data.base()});
        dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
        if (!program.start()) {
            expect(false, "the program starts");
            return violations;
        }
        QStringList table = data.tableWordings("notes");
        std::stable_sort(table.begin(), table.end(), &ThemeList::before);
        expect(program.window().Liste->entries() == table, "list and table hold the same themes");

        QMap<QString, qint64> numbers;
        Database db;
        expect(db.open(data.path("notes.mdb")), "the database opens");
        db.select("Select Id, Fichier from THEMES", {}, [&](const Database::Row& row) {
            numbers.insert(row.value(0).toString(), row.value(1).toLongLong());
        });
        Themes found;
        qint64 highest = 0;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
            const QString note = QString("nt%1.bnt").arg(it.value());
            expect(data.exists(note), "every row has its note: " + note.toStdString());
            found.insert(it.key(), data.read(note));
            highest = std::max(highest, it.value());
        }
        const qint32 counter = program.state().counter;
        expect(counter >= highest, "the counter names no existing note");
        expect(counter >= lastCounter, "the counter never goes back");
        lastCounter = counter;

        if (!inFlight.isEmpty() && inFlight[0] == "type") {
            ++inFlightKills;
            Themes others = found;
            others.remove(inFlight[1]);
            Themes before = expected;
            before.remove(inFlight[1]);
            expect(others == before, "every reported change is there");
            checkTyping(kill, found, db, expect);
            expected = found;
        } else {
            Themes withInFlight = expected;
            if (!inFlight.isEmpty()) {
                apply(withInFlight, inFlight);
                ++inFlightKills;
            }
            const bool asReported = found == expected || found == withInFlight;
            expect(asReported,
                   "every reported change is there, the one in flight whole or not at all");
            // The start has taken the change in flight as it found it.
            if (!inFlight.isEmpty() && found == withInFlight && found != expected) {
                ++inFlightKept;
            }
            expected = found == withInFlight ? withInFlight : expected;
            if (!asReported) {
                expected = found;
            }
        }
        for (const QString& name : QDir(data.base()).entryList(QDir::Files | QDir::Hidden)) {
            expect(!name.startsWith('.') &&
                       !QRegularExpression("^(quillbox\\.old|transit\\.org|themes\\.old|.*\\.tra)$")
                            .match(name)
                            .hasMatch(),
                   "no backup or temporary name left: " + name.toStdString());
        }
        return violations;
    }

    // The kills, as many as asked for in QUILLBOX_KILL_ROUNDS (a dozen by default).
    void killRepeatedly() {
        const int rounds = qEnvironmentVariableIsSet("QUILLBOX_KILL_ROUNDS")
                               ? qEnvironmentVariableIntValue("QUILLBOX_KILL_ROUNDS")
                               : 12;
        int violations = 0;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            violations += violationsAfterRestart(killOnce(round));
        }
        std::printf("kill test: %d kills (%d during a change, of which %d found made; %d more "
                    "than half a second into typing), %d violations\n",
                    rounds, inFlightKills, inFlightKept, typingKills, violations);
        EXPECT_GT(inFlightKills, 0) << "no kill landed inside a change";
    }

    DataDir data;
    Themes expected;
    qint32 lastCounter = 3;
    int inFlightKills = 0;
    int inFlightKept = 0;
    int typingKills = 0;
    QRandomGenerator random{20261222};
};

TEST_F(KillTest, EveryKillLeavesWhatTheChildSawSavedAndListAndTableInStep) {
    killRepeatedly();
}

} // namespace
} // namespace qb::test
