// The journal of the typing, measured on the whole program: what a key costs with and without
// it at the end and in the middle of a 1 MB and a 64 MiB note, the longest stretch the window
// goes without events while a key comes every 30 ms, and what a start costs that brings back a
// journal of 10,000 keys onto a 900 KB note, beside a start without one. The journal runs on the
// system clock, as for the user: its writes and syncs fall between the keys.

#include "app/Feuille.h"
#include "app/MainProgram.h"
#include "bench/BenchSupport.h"
#include "platform/clock/SystemClock.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/CurrentTheme.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeSelection.h"
#include "themes/TypingJournal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// A key as the keyboard gives it.
void press(QWidget& on, Qt::Key key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&on, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&on, &up);
}

// The event loop runs for the time given, timers included.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QByteArray noteOf(qsizetype bytes) {
    const QByteArray line = "the note keeps its lines as they were typed, with a date, no. 42\n";
    QByteArray note = line.repeated(bytes / line.size());
    return note.append(QByteArray(bytes - note.size(), 'x'));
}

struct Program {
    Program(const QString& base, qb::Clock& clock, qb::Files& files, qb::DialogHost& dialogs)
        : program(qb::Services{clock, dialogs, files},
                  qb::Paths{QCoreApplication::applicationDirPath(), base}) {
        // As the program runs it: written on a thread of its own.
        program.journal().writeInBackground();
        program.start();
        program.window().Liste->setText("Big");
        program.selection().loadTypedWording();
        QCoreApplication::processEvents();
    }
    qb::EditorControl& editor() { return *program.window().Editor; }
    qb::MainProgram program;
};

// The median cost of a key typed where the caret is, the events it leaves handled.
double medianKeyMs(qb::EditorControl& editor, int keys) {
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer t;
        t.start();
        press(editor, Qt::Key_A, "a");
        QCoreApplication::processEvents();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return qb::bench::medianOf(times);
}

// The longest gap between two turns of the event loop while a key comes every 30 ms.
double longestStretchMs(qb::EditorControl& editor, int keys) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticks.start(1);
    QTimer typist;
    int typed = 0;
    QEventLoop loop;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        press(editor, Qt::Key_B, "b");
        if (++typed == keys) {
            loop.quit();
        }
    });
    typist.start(30);
    loop.exec();
    return double(longest) / 1e6;
}

void placeCaret(qb::EditorControl& editor, bool middle) {
    QTextCursor caret = editor.textCursor();
    caret.setPosition(middle ? int(editor.note().size() / 2) : int(editor.note().size()));
    editor.setTextCursor(caret);
}

} // namespace

int main(int argc, char** argv) {
    qb::bench::headless();
    QApplication app(argc, argv);
    const bool quick = qb::bench::quick();
    QTemporaryDir dir;
    qb::SystemClock clock;
    qb::SysCalls sys;
    qb::Files files(sys);
    qb::bench::AcceptingDialogHost dialogs;
    const int keys = quick ? 5 : 300;

    std::vector<std::pair<const char*, qsizetype>> sizes{{"1 MB", 1 << 20}};
    if (!quick) {
        sizes.push_back({"64 MiB", qb::NoteDocument::maxFileBytes});
    }
    for (const auto& [name, bytes] : sizes) {
        const QString base = dir.path() + "/" + QString::number(bytes) + "/";
        qb::bench::writeOneThemeFolder(base, "Big", noteOf(bytes));
        Program p(base, clock, files, dialogs);
        qb::EditorControl& editor = p.editor();
        editor.setFocus();
        for (const bool middle : {false, true}) {
            placeCaret(editor, middle);
            // The first key after a save point takes the whole note into the journal.
            medianKeyMs(editor, 3);
            runFor(2 * qb::TypingJournal::syncDelayMs);
            const double with = medianKeyMs(editor, keys);
            std::printf("key typed %s of %s, with the journal: %.3f ms\n",
                        middle ? "in the middle" : "at the end", name, with);
        }
        // Right after a save, so that the first change after a save point is among the keys.
        p.program.saving().saveOnLeavingEditor();
        const double stretch = longestStretchMs(editor, quick ? 5 : 100);
        std::printf("longest stretch without events while typing, %s: %.1f ms\n", name, stretch);
        // The same keys once the journal no longer watches the note.
        p.program.current().note().textDocument().disconnect(&p.program.journal());
        p.program.current().disconnect(&p.program.journal());
        for (const bool middle : {false, true}) {
            placeCaret(editor, middle);
            const double without = medianKeyMs(editor, keys);
            std::printf("key typed %s of %s, without the journal: %.3f ms\n",
                        middle ? "in the middle" : "at the end", name, without);
        }
        p.program.saving().saveOnLeavingEditor();
        std::printf("longest stretch without events while typing, %s, without the journal: "
                    "%.1f ms\n",
                    name, longestStretchMs(editor, quick ? 5 : 100));
        editor.note().setModified(false);
    }

    // A start that brings back 10,000 keys, beside a start with no journal.
    const QString base = dir.path() + "/recovery/";
    // Below TypingJournal::stampedFrom, so that the journal holds the whole text and each run can
    // put the note file back.
    const QByteArray note = noteOf(900 * 1000);
    qb::bench::writeOneThemeFolder(base, "Big", note);
    QByteArray journal;
    {
        Program p(base, clock, files, dialogs);
        p.editor().setFocus();
        placeCaret(p.editor(), true);
        const int typedKeys = quick ? 100 : 10000;
        // At a typist's pace each key reaches the journal on its own: a record a key.
        for (int i = 0; i < typedKeys; ++i) {
            press(p.editor(), i % 10 == 9 ? Qt::Key_Backspace : Qt::Key_C, i % 10 == 9 ? "" : "c");
            p.program.journal().sync();
        }
        // The journal's thread writes the last of them.
        runFor(300);
        journal = qb::bench::readRaw(base + qb::TypingJournal::fileName);
    }
    std::vector<double> withJournal;
    std::vector<double> without;
    for (int run = 0; run < (quick ? 1 : 7); ++run) {
        for (const bool recovering : {true, false}) {
            qb::bench::write(base + "nt1.bnt", note);
            if (recovering) {
                qb::bench::write(base + qb::TypingJournal::fileName, journal);
            }
            QElapsedTimer t;
            t.start();
            qb::MainProgram program(qb::Services{clock, dialogs, files},
                                    qb::Paths{QCoreApplication::applicationDirPath(), base});
            program.start();
            (recovering ? withJournal : without).push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("journal of 10,000 keys: %lld bytes\n", qlonglong(journal.size()));
    std::printf("start bringing back 10,000 keys: %.1f ms; without a journal: %.1f ms\n",
                qb::bench::medianOf(withJournal), qb::bench::medianOf(without));
    return 0;
}
