/*
 * Proves that adding, modifying, deleting or saving can be cut off at any file call and still
 * leave data the next start can use. PowerCut stands between the program and the system calls and
 * fails them from a chosen one on. For each cut point the folder is restored, the change is run,
 * and a second program starts on what is left with working calls. The cut moves one call further
 * each round until the change completes.
 */
#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "platform/clock/ManualClock.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "tests/support/ProgramFixture.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeList.h"
#include "themes/ThemeSelection.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <cerrno>

namespace qb::test {
namespace {

// Once armed, the program stops for good at the Nth file system call from then: that call and
// every later one fail, as if the machine had lost power there.
class PowerCut : public SysCalls {
public:
    // Counting starts afresh here, so n is relative to this moment and not to the calls made while
    // the program started.
    void arm(int n) {
        stopAt_ = n;
        calls_ = 0;
    }
    // False when the change needed fewer calls than the cut point: with arm(5) and a change of
    // four calls, calls_ stays at 4.
    bool reached() const { return stopAt_ > 0 && calls_ >= stopAt_; }

    int open(const char* p, int f, int m) override { return on() ? SysCalls::open(p, f, m) : -1; }
    ssize_t read(int fd, void* b, size_t n) override {
        return on() ? SysCalls::read(fd, b, n) : -1;
    }
    ssize_t write(int fd, const void* b, size_t n) override {
        return on() ? SysCalls::write(fd, b, n) : -1;
    }
    int fsync(int fd) override { return on() ? SysCalls::fsync(fd) : -1; }
    int close(int fd) override {
        // Asked once and kept, since each on() counts as a call; a second one would shift the cut
        // point.
        const bool powered = on();
        SysCalls::close(fd); // the descriptor is released whatever happens
        return powered ? 0 : -1;
    }
    int rename(const char* a, const char* b) override { return on() ? SysCalls::rename(a, b) : -1; }
    int link(const char* a, const char* b) override { return on() ? SysCalls::link(a, b) : -1; }
    int exchange(const char* a, const char* b) override {
        return on() ? SysCalls::exchange(a, b) : -1;
    }
    int unlink(const char* p) override { return on() ? SysCalls::unlink(p) : -1; }

private:
    bool on() {
        // Before arming, the first test is true and nothing is counted. After arm(3), calls 1 and
        // 2 pass and the third fails; as calls_ only grows, so does every later one.
        if (stopAt_ == 0 || ++calls_ < stopAt_) {
            return true;
        }
        // Callers that look at errno see an input/output error, as from a failing disk.
        errno = EIO;
        return false;
    }
    int stopAt_ = 0;
    int calls_ = 0;
};

enum class Change { Add, Modify, Delete, NoteSave };

class InterruptedChange : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "3");
        data.writeThemeFolder("notes", {{"Apple", "a", 1, "apple"},
                                        {"Banana", "b", 2, "banana"},
                                        {"Cherry", "c", 3, "cherry"}});
    }

    // Runs the change with the power cut at call n; true when the change ran to its end first.
    bool changeWithPowerCutAt(int n) {
        // Declared in order of use, so they are destroyed in reverse: the program goes first,
        // while the cut still holds, and cannot repair on its way out what the cut left undone.
        PowerCut power;
        Files files(power);
        MainProgram program(Services{clock, dialogs, files}, paths());
        dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
        EXPECT_TRUE(program.start());
        Feuille& w = program.window();
        w.Liste->setText("Banana");
        // Done before arming, so that reading the theme and its note uses up none of the counted
        // calls.
        program.selection().loadTypedWording();
        power.arm(n);
        switch (GetParam()) {
        case Change::Add:
            w.Liste->setText("Date");
            program.editing().add(w.Liste->text());
            break;
        case Change::Modify:
            w.Liste->setText("Blueberry");
            program.editing().modify(w.Liste->text());
            break;
        case Change::Delete:
            program.editing().deletePressed(Qt::RightButton);
            break;
        case Change::NoteSave:
            // Typed at the end so that the note becomes "banana edited", one of the two contents
            // accepted after the restart.
            w.Editor->moveCursor(QTextCursor::End);
            w.Editor->insertPlainText(" edited");
            program.saving().saveOnLeavingEditor();
            // Remembers whether the user was told of success, because from then on losing the new
            // text counts as a failure.
            noteReportedSaved_ = program.status().text() == NoteSaving::noteSaved;
            break;
        }
        // Evaluated before the locals are destroyed, so file calls made by the closing program
        // cannot turn a finished change into an interrupted one.
        return !power.reached();
    }

    // After the next start: the list shows exactly the table's themes, each with its note.
    void expectConsistentAfterRestart(int n) {
        SysCalls normal;
        Files files(normal);
        MainProgram program(Services{clock, dialogs, files}, paths());
        dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
        ASSERT_TRUE(program.start()) << "power cut at call " << n;
        QStringList table = data.tableWordings("notes");
        // The table's rows come in no promised order; sorting them with the list's own comparison
        // lets the two be compared entry by entry.
        std::stable_sort(table.begin(), table.end(), &ThemeList::before);
        EXPECT_EQ(program.window().Liste->entries(), table) << "power cut at call " << n;
        EXPECT_EQ(program.current().count(), table.size()) << "power cut at call " << n;
        EXPECT_FALSE(data.exists("themes.old")) << "power cut at call " << n;
        Database db;
        ASSERT_TRUE(db.open(data.path("notes.mdb")));
        // Each row names its note by number: a row with 2 in Fichier needs nt2.bnt.
        db.select("Select Fichier from THEMES", {}, [&](const Database::Row& row) {
            EXPECT_TRUE(data.exists("nt" + row.value(0).toString() + ".bnt"))
                << "power cut at call " << n;
        });
        // The notes start out numbered 1 to 3 with the counter at 3, so a lower value would mean
        // that it went back.
        EXPECT_GE(program.state().counter, 3) << "power cut at call " << n;
        if (GetParam() == Change::NoteSave) {
            // The note is whole, old or new, and new whenever the user was told it was saved.
            const QByteArray note = data.read("nt2.bnt");
            EXPECT_TRUE(note == "banana" || note == "banana edited") << "power cut at call " << n;
            if (noteReportedSaved_) {
                EXPECT_EQ(note, "banana edited") << "power cut at call " << n;
            }
        }
    }

    Paths paths() const { return {QStringLiteral(QUILLBOX_SOURCE_DIR "/resources"), data.base()}; }

    DataDir data;
    ManualClock clock;
    ScriptedDialogHost dialogs;
    bool noteReportedSaved_ = false;
};

TEST_P(InterruptedChange, LeavesListAndTableInStepAtEveryStep) {
    // The change is replayed on fresh copies of the folder, with the power cut one call later
    // each time, until it runs to its end.
    const QString base = data.base();
    QStringList names;
    for (const QString& n : QDir(base).entryList(QDir::Files)) {
        names << n;
    }
    // Contents are kept in memory, because the folder itself is emptied before each round.
    QHash<QString, QByteArray> pristine;
    for (const QString& n : names) {
        pristine[n] = data.read(n);
    }
    // A change of four calls takes five rounds: cuts at 1 to 4, then a fifth that is never
    // reached. The limit turns a change that never completes into a failure instead of an endless
    // loop.
    for (int n = 1; n < 200; ++n) {
        // Hidden files are included, so nothing an interrupted round left behind can help or
        // disturb the next one.
        for (const QString& f : QDir(base).entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(base + f);
        }
        for (auto it = pristine.cbegin(); it != pristine.cend(); ++it) {
            data.write(it.key(), it.value());
        }
        const bool finished = changeWithPowerCutAt(n);
        // Comes before the return, so the uninterrupted last round is checked as well.
        expectConsistentAfterRestart(n);
        if (finished) {
            return;
        }
    }
    FAIL() << "the change never finished";
}

INSTANTIATE_TEST_SUITE_P(Changes, InterruptedChange,
                         ::testing::Values(Change::Add, Change::Modify, Change::Delete,
                                           Change::NoteSave),
                         [](const auto& change) {
                             switch (change.param) {
                             case Change::Add:
                                 return "Add";
                             case Change::Modify:
                                 return "Modify";
                             case Change::Delete:
                                 return "Delete";
                             case Change::NoteSave:
                                 return "NoteSave";
                             }
                             // Reached only by a value outside the enumeration; it gives the
                             // function a result on every path.
                             return "";
                         });

} // namespace
} // namespace qb::test
