#include "tests/support/ChangeRunner.h"

#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "platform/clock/SystemClock.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ScriptedDialogHost.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeSelection.h"
#include "themes/TypingJournal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>

namespace qb::test {
namespace {

// The flush matters: text still in the stdio buffer when the process is killed is lost, and the
// parent would learn of a step too late to time the kill by it.
void say(const QString& line) {
    std::fputs(qPrintable(line + '\n'), stdout);
    std::fflush(stdout);
}

// Announces every file call before making it, so that the kill can be timed to fall before any
// step of a change, not only at its start.
class AnnouncingSysCalls : public SysCalls {
public:
    int open(const char* path, int flags, int mode) override {
        announce();
        return SysCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        announce();
        return SysCalls::write(fd, buffer, size);
    }
    int fsync(int fd) override {
        announce();
        return SysCalls::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        announce();
        return SysCalls::rename(from, to);
    }
    int link(const char* from, const char* to) override {
        announce();
        return SysCalls::link(from, to);
    }
    int exchange(const char* a, const char* b) override {
        announce();
        return SysCalls::exchange(a, b);
    }
    int unlink(const char* path) override {
        announce();
        return SysCalls::unlink(path);
    }

private:
    static void announce() { say("call"); }
};

// The program runs as it does for the user between two keys.
void runEventsFor(int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(ms - elapsed.elapsed()));
    }
}

} // namespace

int runChangesUntilKilled(const QString& baseDir, int round) {
    // The journal of the typing is written on the real clock's timers, as for the user.
    SystemClock clock;
    ScriptedDialogHost dialogs;
    AnnouncingSysCalls sys;
    Files files(sys);
    MainProgram program(Services{clock, dialogs, files},
                        Paths{QCoreApplication::applicationDirPath(), baseDir});
    // As the program writes it: on a thread of its own.
    program.journal().writeInBackground();
    dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
    if (!program.start()) {
        return 2;
    }
    Feuille& w = program.window();
    QRandomGenerator random(quint32(round) * 7919u + 17u);
    const auto select = [&](const QString& wording) {
        w.Liste->setText(wording);
        program.selection().loadTypedWording();
    };
    // Far more changes than any kill waits for; the loop ends only if nobody kills it.
    for (int i = 0; i < 100000; ++i) {
        const QStringList entries = w.Liste->entries();
        const QString fresh = QString("R%1n%2").arg(round).arg(i);
        const int kind = entries.size() < 3 ? 0 : int(random.bounded(5));
        const QString some =
            entries.isEmpty() ? QString() : entries[random.bounded(entries.size())];
        if (kind == 0) {
            say("begin add " + fresh);
            w.Liste->setText(fresh);
            program.editing().add(fresh);
            if (w.Liste->entries().contains(fresh)) {
                say("done add " + fresh);
            }
        } else if (kind == 1) {
            select(some);
            say("begin delete " + some);
            program.editing().deletePressed(Qt::RightButton);
            if (!w.Liste->entries().contains(some)) {
                say("done delete " + some);
            }
        } else if (kind == 2) {
            select(some);
            say("begin modify " + some + " " + fresh);
            w.Liste->setText(fresh);
            program.editing().modify(fresh);
            if (w.Liste->entries().contains(fresh) && !w.Liste->entries().contains(some)) {
                say("done modify " + some + " " + fresh);
            }
        } else if (kind == 3) {
            select(some);
            // Keys typed at the end of the note and of the abstract, one of each at a time, at a
            // typist's pace; each step is told with the time it was typed at.
            say("begin type " + some + " " + program.current().abstract());
            w.Editor->moveCursor(QTextCursor::End);
            w.Détails->moveCursor(QTextCursor::End);
            const QString& keys = typedKeys;
            for (int k = 0; k < keys.size(); ++k) {
                QTest::keyClick(w.Editor, keys[k].toLatin1());
                QTest::keyClick(w.Détails, keys[k].toLatin1());
                say(QString("typed %1 %2").arg(QDateTime::currentMSecsSinceEpoch()).arg(k + 1));
                runEventsFor(40);
            }
            program.saving().saveOnLeavingEditor();
            program.saving().saveAbstractOnLeaving();
            if (!w.Editor->note().isModified() && !program.current().isAbstractModified()) {
                say("done type " + some);
            }
        } else {
            select(some);
            say("begin note " + some + " " + fresh);
            w.Editor->setPlainText("note " + fresh);
            w.Editor->note().setModified(true);
            program.saving().saveOnLeavingEditor();
            if (w.Barre->text() == NoteSaving::noteSaved) {
                say("done note " + some + " " + fresh);
            }
        }
    }
    return 0;
}

} // namespace qb::test
