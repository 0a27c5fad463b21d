/*
 * Makes each change in a table of user changes again and again on the same small data directory,
 * with the power cut one file call later each time, and checks what a second start finds. An entry
 * gives its steps as closures: some drive the live program, others read the directory after the
 * restart. In each round the directory is rewritten, one program runs up to the cut, the disk is
 * rolled back to what was durable, and a second program starts on the result. The program's own
 * file calls and SQLite's go through one shared PowerCutSysCalls, so a single count covers both.
 * That count starts after the preparation, and the first program must be gone before the disk is
 * rolled back.
 */
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "core/Appearance.h"
#include "folders/FolderCommands.h"
#include "macro/MacroEditor.h"
#include "macro/MacroNote.h"
#include "macro/MacroText.h"
#include "output/Import.h"
#include "platform/clock/ManualClock.h"
#include "platform/sound/WaveDevice.h"
#include "platform/sound/system/WaveFile.h"
#include "platform/sound/ui/WaveDeviceButtons.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/ColorDialogWindow.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "tests/support/PowerCutSysCalls.h"
#include "tests/support/PowerCutVfs.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SyntheticAudio.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/Tone.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeList.h"
#include "themes/ThemeSelection.h"
#include "themes/TypingJournal.h"
#include "vocal/Wave.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace qb::test {
namespace {

// What a change of the user's works with.
struct Machine {
    // These refer to locals of runWithCutAt and to members of the fixture, so a Machine is good
    // for one round. Dialog handlers that capture it must run before that round ends.
    MainProgram& program;
    ScriptedDialogHost& dialogs;
    Files& files;
    SyntheticAudio& audio;
    ManualClock& clock;
    const DataDir& data;
};

// One change of the user's: what the user does before the change (nothing counted), what the
// program does, whether it told the user the change was made, whether the change is there after a
// restart, and whether what it writes is whole, old or new, whatever the cut.
struct Operation {
    // It also becomes part of the test's name, so it must be unique and hold just letters, digits
    // and spaces, which are turned into underscores.
    const char* name;
    std::function<void(Machine&)> run;
    // Asked after run has ended, cut or not, while the program is still alive. A true answer is a
    // promise to the user, and it makes the sweep check present after the restart.
    std::function<bool(MainProgram&, const ScriptedDialogHost&)> reported;
    // Checked when the change was reported as made. A change cut before that may be there or not.
    std::function<bool(const DataDir&)> present;
    // Checked after every restart, reported or not. The default suits changes whose present check
    // or the sweep's general checks say enough.
    std::function<bool(const DataDir&)> whole = [](const DataDir&) { return true; };
    // Runs with Banana loaded, before the power is watched. What it leaves on the disk is a
    // starting point that no cut may take back.
    std::function<void(Machine&)> before = [](Machine&) {};
};

const QByteArray bananaNote = "banana";
// The file keeps its CR LF line ends, while the editor gives the same text back with plain LF. The
// import entry therefore compares two different spellings.
const QByteArray importedNote = "imported\r\nsecond line\r\n";

// Encoded anew at each call. The byte comparisons with nt2.wav rely on the same tone giving the
// same bytes.
QByteArray bananaComment() {
    return WaveFile::encode(tone({11025, 1}, 440, 0.2)).value();
}

// Built once, so the samples fed to the recorder and those expected in the file are the same ones.
// Its tone differs from that of bananaComment, so the old recording cannot pass for the new.
const Pcm& spoken() {
    static const Pcm sound = tone({22050, 1}, 300, 0.2);
    return sound;
}

// The result is empty when the database does not open or the query gives no value. An empty
// optional equals no text, so the checks that compare it then fail instead of taking it for an
// empty abstract.
std::optional<QString> abstractOfBanana(const DataDir& d) {
    Database db;
    if (!db.open(d.path("notes.mdb"))) {
        return std::nullopt;
    }
    const std::optional<QVariant> value =
        db.value("Select Commentaires from THEMES where Fichier = 2");
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

// Compares the exact bytes, line ends included. The 2 is the number SetUp gives to Banana.
bool noteIs(const DataDir& d, const QByteArray& note) {
    return d.read("nt2.bnt") == note;
}

// The note of Banana, typed into the editor and not yet saved.
void typeNote(Machine& m, const QString& text) {
    m.program.window().Editor->setPlainText(text);
    // Qt's setPlainText leaves a document unmodified, so the flag is raised by hand to make the
    // text count as typed. It must come after the text, which would clear it.
    m.program.window().Editor->note().setModified(true);
}

// Keys typed at the end of the note or of the abstract, the way the user types them.
void typeAtEnd(QPlainTextEdit& field, const QString& keys) {
    // The keys go in where the cursor stands, so it is moved first. Otherwise "abc" could land
    // before "banana" and no expected step would match.
    field.moveCursor(QTextCursor::End);
    QTest::keyClicks(&field, keys);
}

// The typing reaches the journal.
void journalSynced(Machine& m) {
    // Moves the manual clock by the whole delay, so that the journal's timer falls due without any
    // real waiting.
    m.clock.advance(TypingJournal::syncDelayMs);
}

// The note of Banana as typed so far: each sync of the journal keeps a step of it.
const QByteArray typedSteps[] = {"bananaabc", "bananaabcdef", "bananaabcdefghi"};

// What a start brings back is one of the steps typed, the note itself never a mix; and so is
// any text written beside the note.
bool notePrefixOfTyping(const DataDir& d) {
    // Plain "banana" is not a step: "abc" is synced before the first counted call, so even a cut
    // at call 1 must leave at least "bananaabc".
    const auto aStep = [](const QByteArray& text) {
        return std::find(std::begin(typedSteps), std::end(typedSteps), text) !=
               std::end(typedSteps);
    };
    // The recovered text may be absent, but when it is there it must also be a whole step.
    return aStep(d.read("nt2.bnt")) &&
           (!d.exists("nt2-recovered.txt") || aStep(d.read("nt2-recovered.txt")));
}

// Serves as the before step of both macro entries, so opening the editor costs no counted call.
// The text is left modified for the save or the exit to write.
void openMacroEditor(Machine& m) {
    m.program.window().vsInForm1->button(1, 2)->click();
    MacroText* macro = m.program.macroEditor().window();
    ASSERT_NE(macro, nullptr);
    macro->MEditor->setPlainText("banana, in macro");
    macro->MEditor->note().setModified(true);
}

void inRecorder(Machine& m, const std::function<void(Wave&)>& script) {
    // The answer is queued before the click that opens the recorder, and the script is copied into
    // it. Quit comes last, so each script leaves the dialog closed.
    m.dialogs.onNext("Wave", [script](QDialog& d) {
        Wave& wave = static_cast<Wave&>(d);
        script(wave);
        click(d, "Quit");
    });
    m.program.window().OpenVocal->click();
}

QStringList folderWordings(const DataDir& d, const QString& folder) {
    QStringList w = d.tableWordings(folder);
    // Puts the table's rows in the list's own order, because the caller compares the two with ==,
    // where a difference in order counts as much as a missing theme. Equal wordings keep their
    // table order.
    std::stable_sort(w.begin(), w.end(), &ThemeList::before);
    return w;
}

void highlight(QDialog& d, const QString& entry) {
    auto* list = d.findChild<QListWidget*>("Fichier1");
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    // Exactly one entry must match, which also keeps first() from being called on an empty list.
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
}

// The fields are given in the order name, run, reported, present, whole, before, and those left
// out take their defaults. Each entry starts from a fresh program on a rewritten directory, so
// none depends on another.
const Operation operations[] = {
    {"note typing",
     [](Machine& m) {
         Feuille& w = m.program.window();
         typeAtEnd(*w.Editor, "def");
         journalSynced(m);
         // The clock is not advanced after these keys, so "ghi" must reach the note through the
         // save that follows and not through a timed sync of the journal.
         typeAtEnd(*w.Editor, "ghi");
         m.program.saving().saveOnLeavingEditor();
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Barre->text() == NoteSaving::noteSaved;
     },
     [](const DataDir& d) { return noteIs(d, typedSteps[2]); }, notePrefixOfTyping,
     [](Machine& m) {
         typeAtEnd(*m.program.window().Editor, "abc");
         journalSynced(m);
     }},
    {"abstract typing",
     [](Machine& m) {
         Feuille& w = m.program.window();
         // The stored abstract is "b" and the before step has synced "bx", so the two syncs here
         // make "bxyz" and then "bxyz!". Nothing calls a save: the journal alone must carry the
         // text.
         typeAtEnd(*w.Détails, "yz");
         journalSynced(m);
         typeAtEnd(*w.Détails, "!");
         journalSynced(m);
     },
     [](MainProgram& p, const ScriptedDialogHost&) { return p.journal().upToDate(); },
     [](const DataDir& d) { return abstractOfBanana(d) == "bxyz!"; },
     [](const DataDir& d) {
         // "b" is not accepted, since the "x" had been synced before the power was watched.
         const std::optional<QString> abstract = abstractOfBanana(d);
         return abstract == "bx" || abstract == "bxyz" || abstract == "bxyz!";
     },
     [](Machine& m) {
         typeAtEnd(*m.program.window().Détails, "x");
         journalSynced(m);
     }},
    {"add",
     [](Machine& m) {
         m.program.window().Liste->setText("Date");
         m.program.editing().add("Date");
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Liste->entries().contains("Date");
     },
     [](const DataDir& d) { return d.tableWordings("notes").contains("Date"); }},
    {"modify",
     [](Machine& m) {
         m.program.window().Liste->setText("Blueberry");
         m.program.editing().modify("Blueberry");
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Liste->entries().contains("Blueberry");
     },
     [](const DataDir& d) { return d.tableWordings("notes").contains("Blueberry"); }},
    {"delete", [](Machine& m) { m.program.editing().deletePressed(Qt::RightButton); },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return !p.window().Liste->entries().contains("Banana");
     },
     [](const DataDir& d) { return !d.tableWordings("notes").contains("Banana"); }},
    {"note save",
     [](Machine& m) {
         typeNote(m, "banana, rewritten");
         m.program.saving().saveOnLeavingEditor();
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Barre->text() == NoteSaving::noteSaved;
     },
     [](const DataDir& d) { return noteIs(d, "banana, rewritten"); },
     [](const DataDir& d) { return noteIs(d, bananaNote) || noteIs(d, "banana, rewritten"); }},
    {"autosave",
     [](Machine& m) {
         typeNote(m, "banana, autosaved");
         m.program.window().Editor->setFocus();
         // Spans the whole autosave period in one move of the clock. The product is made in qint64
         // so that it cannot overflow an int.
         m.clock.advance(qint64(NoteSaving::tickMs) * NoteSaving::autosavePeriodMinutes);
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Barre->text() == NoteSaving::autosaved;
     },
     [](const DataDir& d) { return noteIs(d, "banana, autosaved"); },
     [](const DataDir& d) { return noteIs(d, bananaNote) || noteIs(d, "banana, autosaved"); }},
    {"abstract save",
     [](Machine& m) {
         BoundText& details = *m.program.window().Détails;
         details.setPlainText("yellow");
         m.program.saving().saveAbstractOnLeaving();
     },
     [](MainProgram& p, const ScriptedDialogHost&) {
         return p.window().Barre->text() == NoteSaving::abstractSaved;
     },
     [](const DataDir& d) { return abstractOfBanana(d) == "yellow"; },
     [](const DataDir& d) {
         const std::optional<QString> abstract = abstractOfBanana(d);
         return abstract == "b" || abstract == "yellow";
     }},
    {"macro save", [](Machine& m) { m.program.macroEditor().window()->mnuSave->trigger(); },
     [](MainProgram& p, const ScriptedDialogHost& dialogs) {
         // The silence of the dialogs is not enough by itself. The note must also have lost its
         // modified flag, which openMacroEditor raised.
         return dialogs.messages.isEmpty() &&
                !p.macroEditor().window()->MEditor->note().isModified();
     },
     [](const DataDir& d) { return noteIs(d, "banana, in macro"); },
     [](const DataDir& d) { return noteIs(d, bananaNote) || noteIs(d, "banana, in macro"); },
     openMacroEditor},
    {"macro exit",
     [](Machine& m) {
         // Asked what to do with a note that cannot be written, the user stays with it.
         m.dialogs.onNext(MacroNote::questionName,
                          [](QDialog& d) { click(d, MacroNote::stayName); });
         m.program.macroEditor().window()->mnuQuit->trigger();
     },
     [](MainProgram& p, const ScriptedDialogHost& dialogs) {
         // An editor that is still open means the user stayed with an unwritten note, so the
         // change does not count as reported.
         return dialogs.messages.isEmpty() && p.macroEditor().window() == nullptr;
     },
     [](const DataDir& d) { return noteIs(d, "banana, in macro"); },
     [](const DataDir& d) { return noteIs(d, bananaNote) || noteIs(d, "banana, in macro"); },
     openMacroEditor},
    {"vocal save",
     [](Machine& m) {
         inRecorder(m, [&m](Wave& wave) {
             // The samples are fed between Record and Stop, so that they arrive while the
             // recording runs.
             wave.MMControl1->button(WaveDevice::Button::Record)->click();
             m.audio.feed(spoken().samples());
             wave.MMControl1->button(WaveDevice::Button::Stop)->click();
             click(wave, "Save");
         });
     },
     [](MainProgram& p, const ScriptedDialogHost& dialogs) {
         return dialogs.messages.isEmpty() && p.window().Vocal->text() == "Vocal comment available";
     },
     [](const DataDir& d) {
         // A file that does not decode gives an empty optional and fails. The samples are compared
         // rather than the bytes, so the check does not depend on how the header was written.
         const std::optional<Pcm> saved = WaveFile::decode(d.read("nt2.wav"));
         return saved && saved->samples() == spoken().samples();
     },
     [](const DataDir& d) {
         const std::optional<Pcm> saved = WaveFile::decode(d.read("nt2.wav"));
         return d.read("nt2.wav") == bananaComment() ||
                (saved && saved->samples() == spoken().samples());
     }},
    {"vocal erase", [](Machine& m) { inRecorder(m, [](Wave& wave) { click(wave, "Erase"); }); },
     [](MainProgram& p, const ScriptedDialogHost& dialogs) {
         return dialogs.messages.isEmpty() && p.window().Vocal->text() == "No vocal comment";
     },
     [](const DataDir& d) { return !d.exists("nt2.wav"); },
     [](const DataDir& d) { return !d.exists("nt2.wav") || d.read("nt2.wav") == bananaComment(); }},
    {"import",
     [](Machine& m) {
         // Points the dialog at the directory where SetUp put letter.txt, so this has to come
         // before the click on Importer.
         m.program.state().importDir = m.data.outside();
         m.dialogs.onNext("Import", [](QDialog& d) {
             auto& dialog = dynamic_cast<Import&>(d);
             dialog.Fichier->setCurrentItem(
                 dialog.Fichier->findItems("letter.txt", Qt::MatchExactly).value(0));
             click(d, "Command3D1");
         });
         m.program.window().Importer->click();
     },
     [](MainProgram& p, const ScriptedDialogHost& dialogs) {
         return dialogs.messages.isEmpty() &&
                p.window().Editor->toPlainText() == "imported\nsecond line\n";
     },
     [](const DataDir& d) { return noteIs(d, importedNote); },
     [](const DataDir& d) { return noteIs(d, bananaNote) || noteIs(d, importedNote); }},
    {"folder create",
     [](Machine& m) {
         m.dialogs.onNext("Newf", [](QDialog& d) {
             type(d, "Texte1", "Fresh");
             click(d, "Command3D2");
         });
         m.program.folders().newFolder();
     },
     [](MainProgram& p, const ScriptedDialogHost& dialogs) {
         return p.state().currentFolder == "Fresh" && dialogs.messages.isEmpty();
     },
     [](const DataDir& d) {
         // The new folder must head quillbox.dat as well as have its files. What a cut may leave
         // of it is judged for all entries in violationsAfterRestart.
         return d.read("quillbox.dat").startsWith("Fresh\r\n") && d.exists("Fresh.dat") &&
                d.exists("Fresh.org") && d.exists("Fresh.mdb");
     }},
    {"folder delete",
     [](Machine& m) {
         // Both answers are queued before the command: the first picks the folder, the second
         // confirms its deletion.
         m.dialogs.onNext("OpenDos", [](QDialog& d) {
             highlight(d, "Old.dat");
             click(d, "Command3D1");
         });
         m.dialogs.onNext("Suppression", [](QDialog& d) { click(d, "Command3D1"); });
         m.program.folders().deleteFolder();
     },
     [](MainProgram&, const ScriptedDialogHost& dialogs) { return dialogs.messages.isEmpty(); },
     [](const DataDir& d) {
         // nt5.bnt is the note of Five, a theme of Old, so the deletion must reach the notes and
         // not just the folder's own files.
         return !d.exists("Old.dat") && !d.exists("Old.mdb") && !d.exists("nt5.bnt");
     }},
    {"appearance change",
     [](Machine& m) {
         m.dialogs.onNext("ColorDialog", [](QDialog& d) {
             // The file holds the colour as one number with blue in the high byte: 255 × 65536 =
             // 16711680, the value the last check looks for.
             static_cast<ColorDialogWindow&>(d).setCurrentColor(QColor(0, 0, 255));
             click(d, "OkButton");
         });
         MainProgram& p = m.program;
         CommonDialog dialog(m.dialogs, &p.window());
         // Built on the machine's Files, so that its writes are counted and cut like the program's
         // own.
         Appearance appearance(p.state(), m.files);
         const bool saved = appearance.change(Appearance::Kind::Background, dialog,
                                              *p.window().Editor, p.window());
         // The result is local to this closure, and reported sees just the program and the
         // dialogs. The status line carries it across.
         p.window().Barre->setText(saved ? "saved" : "not saved");
     },
     [](MainProgram& p, const ScriptedDialogHost&) { return p.window().Barre->text() == "saved"; },
     [](const DataDir& d) { return d.read("notes.org").contains("\r\n 16711680\r\n"); }},
};

// GoogleTest finds this by its name and the argument's type. Without it, a failure would show the
// entry as raw bytes.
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
        // The counter starts at 7, the highest number in use over both folders, although the
        // current folder stops at 3.
        data.writeRegistry("notes", "7");
        data.writeThemeFolder("notes", {{"Apple", "a", 1, "apple"},
                                        {"Banana", "b", 2, "banana"},
                                        {"Cherry", "c", 3, "cherry"}});
        data.writeThemeFolder("Old", {{"Five", "", 5, "five"}, {"Seven", "", 7, "seven"}});
        data.write("nt7.wav", "RIFF");
        data.write("nt2.wav", bananaComment());
        ASSERT_TRUE(QDir().mkpath(data.outside()));
        // The letter is written once and is not part of pristine, so the rounds share it and must
        // leave it as it is.
        QFile letter(data.outside() + "/letter.txt");
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        letter.write(importedNote);
        // The templates a new folder is made from.
        data.write("quillbox.org", DataDir::designAppearance());
        ASSERT_TRUE(writeTemplateDatabase(data.path("quillbox.mdb")));
        data.write("quillbox.ldb", {});
        // Read back from the disk so that the files made by the helpers are included. This must
        // stay last, since a file written after it would vanish at the first reset.
        for (const QString& name : QDir(data.base()).entryList(QDir::Files)) {
            pristine[name] = data.read(name);
        }
    }

    void reset() {
        // Everything goes first, hidden files too, because rewriting alone would leave what an
        // earlier round created, such as Fresh.dat. These calls do not go through power, so they
        // are neither counted nor cut.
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
        // Declared outside the block because the block's end destroys the program, and that has to
        // happen before the disk is restored.
        bool cut = false;
        {
            Files files(power);
            ScriptedDialogHost dialogs;
            const WaveCodec waves = WaveFile::codec();
            // Declared after the services it uses, so that it is destroyed before them.
            MainProgram program(Services{clock, dialogs, files, &audio, &waves}, paths());
            // Answers the dialog shown at start-up, so it must be queued before start().
            dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
            EXPECT_TRUE(program.start());
            program.window().Liste->setText("Banana");
            // Makes Banana the loaded theme, which the table's steps and expected values take for
            // granted.
            program.selection().loadTypedWording();
            Machine machine{program, dialogs, files, audio, clock, data};
            GetParam().before(machine);
            // Counting starts here, after the start-up and the before step, so call 1 is the first
            // file call of the change itself.
            power.watch(data.base());
            power.cutAt(n);
            GetParam().run(machine);
            // These three are read while the program still lives, and before the power is made to
            // go for good.
            cut = power.cutReached();
            reported = GetParam().reported(program, dialogs);
            calls = power.callsMade();
            // The program goes down with the machine: nothing it does on its way out, SQLite
            // closing its databases included, reaches the disk.
            power.powerGoes();
        }
        // The program has closed its files by now, so nothing can write over the restored state.
        power.restoreDurable();
        return cut;
    }

    // What a restart finds; the number of broken promises.
    int violationsAfterRestart(bool reported) {
        int violations = 0;
        // Counts a broken promise and goes on, so that one cut can show all that it broke.
        const auto expect = [&](bool holds, const std::string& what) {
            if (!holds) {
                ++violations;
                ADD_FAILURE() << what;
            }
        };
        // The second program's Files works on plain system calls, so its own reads and repairs are
        // not cut.
        SysCalls normal;
        Files files(normal);
        ScriptedDialogHost dialogs;
        MainProgram program(Services{clock, dialogs, files}, paths());
        dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
        const bool started = program.start();
        expect(started, "the program starts");
        // The checks below read the state of a running program, so they mean nothing after a
        // failed start.
        if (!started) {
            return violations;
        }
        // Taken from the program rather than assumed to be "notes", since after a folder creation
        // it may be "Fresh".
        const QString folder = program.state().currentFolder;
        const QStringList table = folderWordings(data, folder);
        expect(program.window().Liste->entries() == table, "list and table hold the same themes");
        // Stays 0 for a table without rows, where any counter from 0 up passes.
        qint64 highest = 0;
        Database db;
        expect(db.open(data.path(folder + ".mdb")), "the database opens");
        db.select("Select Fichier from THEMES", {}, [&](const Database::Row& row) {
            const qint64 number = row.value(0).toLongLong();
            highest = std::max(highest, number);
            expect(data.exists(QString("nt%1.bnt").arg(number)), "every row has its note");
        });
        expect(program.state().counter >= highest, "the counter names no existing note");
        // The current folder's rows do not show the numbers used by Old: with a highest of 3, a
        // counter of 4 would pass the check above and yet lead to the existing note 5.
        expect(program.state().counter >= 7, "the counter never goes back");
        const QStringList left = QDir(data.base()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left) {
            // The pattern is anchored at both ends, so "notes.tra" is caught while the template
            // "quillbox.org" is left alone.
            expect(!name.startsWith('.') &&
                       !QRegularExpression("^(quillbox\\.old|transit\\.org|themes\\.old|.*\\.tra)$")
                            .match(name)
                            .hasMatch(),
                   "no backup or temporary name left: " + name.toStdString());
        }
        // While Old.dat is there, the folder must still have all four of its files.
        expect(!data.exists("Old.dat") || left.filter(QRegularExpression("^Old\\.")).size() == 4,
               "a folder is whole or gone");
        const QStringList fresh = left.filter(QRegularExpression("^Fresh\\."));
        // entryList sorts by name, so the expected names must stay in alphabetical order for == to
        // hold.
        expect(fresh.isEmpty() ||
                   fresh == QStringList({"Fresh.dat", "Fresh.ldb", "Fresh.mdb", "Fresh.org"}),
               "a folder being made is whole or absent");
        expect(fresh.isEmpty() || folder == "Fresh", "a folder made is the current one");
        if (reported) {
            expect(GetParam().present(data), "what was reported saved is there");
        }
        expect(GetParam().whole(data), "what the change writes is whole, old or new");
        return violations;
    }

    // Cuts at every call in turn until the change runs to its end; the number of cuts.
    void sweep(const char* mode) {
        int cases = 0;
        int violations = 0;
        // Ends at the first round that the cut does not reach: a change of 12 calls is cut in
        // rounds 1 to 12 and ends in round 13, which makes 13 cases. The limit of 400 keeps a
        // change that never gets there from looping for good.
        for (int n = 1; n < 400; ++n) {
            SCOPED_TRACE(n);
            reset();
            // A draw of its own for each cut, the same at every run.
            if (power.keepsSome()) {
                // Round n draws with n, so a failure seen at one cut can be had again at that same
                // cut.
                power.keepSomeUnsynced(unsigned(n));
            }
            bool reported = false;
            int calls = 0;
            const bool cut = runWithCutAt(n, reported, calls);
            // With no calls there is nothing to cut, and the sweep would pass at once without
            // having tested anything.
            if (n == 1 && calls == 0) {
                FAIL() << GetParam().name << " made no file call: the sweep proves nothing of it";
            }
            ++cases;
            // The round without a cut is checked too. The power goes at its end all the same, so
            // what it reported must already be durable.
            violations += violationsAfterRestart(reported);
            if (!cut) {
                // Without this, a change that never reports success would skip the present check
                // in every round and still pass.
                EXPECT_TRUE(reported) << "the change ran to its end";
                std::printf("power cut sweep, %s, %s: %d cases, %d violations\n", GetParam().name,
                            mode, cases, violations);
                return;
            }
        }
        FAIL() << "the change never finished";
    }

    DataDir data;
    // Shared by all the rounds of a test and not set back between them, so each program starts at
    // the time the last one reached.
    ManualClock clock;
    // The bytes of each file of the starting directory, by name, which reset writes back before
    // each round.
    QHash<QString, QByteArray> pristine;
    SyntheticAudio audio;
    // Must stay above engineFiles, which is built on it and has to be destroyed first.
    PowerCutSysCalls power;
    // SQLite's files go through the same machine as the program's own.
    PowerCutVfs engineFiles{power};
};

// Everything not synced when the power goes is lost.
TEST_P(PowerCutSweep, NothingReportedSavedIsLostAndListAndTableAgree) {
    sweep("unsynced writes lost");
}

// Some of what was not synced reached the disk all the same, in any order.
TEST_P(PowerCutSweep, SomeUnsyncedWritesSurvivingBreakNothingEither) {
    // Turns the mode on, which sweep then sees through keepsSome. The draw 0 is replaced before
    // the first cut, as the rounds count from 1.
    power.keepSomeUnsynced(0u);
    sweep("some unsynced writes kept");
}

INSTANTIATE_TEST_SUITE_P(Changes, PowerCutSweep, ::testing::ValuesIn(operations),
                         [](const auto& operation) {
                             std::string name = operation.param.name;
                             // GoogleTest takes letters, digits and underscores in these names, so
                             // "note typing" becomes "note_typing".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
} // namespace qb::test
