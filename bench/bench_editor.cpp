// The note editor on a 1 MB note, shown, as a user works in it, each beside the same work done the
// plainest way in the same run: loading beside a bare QPlainTextEdit given the same bytes; saving
// beside writing them with the same durable steps (temporary file, fsync, rename, fsync of the
// directory); replacing every occurrence beside QString::replace on the same text; finding a word
// on the last line beside QString::indexOf, and beside a bare QPlainTextEdit finding, selecting
// and showing it. The editor's runs include the events they leave for the window (the new layout,
// the repaint), since the user waits for those too.

#include "bench/BenchSupport.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/EditorControl.h"
#include "search/NoteSearchSession.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qsizetype kNoteBytes = 1 << 20;

// The word only the last line holds, searched with other capitals than it is typed with.
constexpr char kLastWord[] = "quillwort";
constexpr char kSearchedWord[] = "QuillWort";

// A 1 MB note of ordinary lines with an accented letter, on disk in a directory of its own. Its
// only capitals are on the last line, so that a search regardless of case meets exactly what a
// case-sensitive QString::replace of the lower-case letter replaces.
struct LargeNote {
    LargeNote() {
        const QByteArray line =
            "the note keeps its lines as they were typed, with a date and a café, no. 42\n";
        while (bytes.size() < kNoteBytes) {
            bytes += line;
        }
        bytes += QByteArray("The last line ends with the word ") + kLastWord + ".\n";
        path = dir.filePath("nt1.bnt");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
        text = QString::fromUtf8(bytes);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    QString text;
};

// A copy of its own, so that replacing in it copies nothing first.
QString deepCopy(const QString& text) {
    return QString(text.constData(), text.size());
}

void settle() {
    QCoreApplication::processEvents();
}

} // namespace

// The editor is a widget: it needs an application object, and a display only if one exists.
int main(int argc, char** argv) {
    qb::bench::headless();
    QApplication app(argc, argv);
    const LargeNote note;
    qb::SysCalls sys;
    qb::Files files(sys);
    qb::EditorControl editor;
    qb::NoteSearchSession search(editor.note(), editor);
    editor.resize(800, 600);
    editor.show();
    settle();
    qb::bench::Medians m;

    m.add("load a 1 MB note", [&] {
        editor.note().load(files, note.path);
        settle();
    });
    // The plainest editor given the same bytes, shown the same way: read, decoded as UTF-8, set.
    QPlainTextEdit bare;
    bare.resize(800, 600);
    bare.show();
    m.add("floor: bare QPlainTextEdit, 1 MB", [&] {
        bare.setPlainText(QString::fromUtf8(qb::bench::readRaw(note.path)));
        settle();
    });

    // Taken in turns, the note loaded again before each run of either, untimed: run one after the
    // other, the two cases met the machine in different moods, and only the save came after a load.
    m.addInTurns(
        "save a 1 MB note (durable)", "floor: write 1 MB raw (durable)",
        [&] { editor.note().load(files, note.path); },
        [&] { editor.note().save(files, note.path); },
        [&] { qb::bench::durableWrite(note.path, note.bytes); });

    // Replacing: the note is loaded again before each run, untimed, as it was before the first.
    const auto reload = [&] {
        editor.note().load(files, note.path);
        settle();
    };
    const auto replaceAll = [&](const char* what, const char* with) {
        return [&search, what, with] {
            search.setFindText(QString::fromUtf8(what));
            search.setReplaceText(QString::fromUtf8(with));
            search.setFromStart(true);
            search.replace();
            settle();
        };
    };
    int replacedE = 0;
    int replacedA = 0;
    QString work;
    const auto copyText = [&] { work = deepCopy(note.text); };
    m.add("replace all e by E, 1 MB", reload, [&, run = replaceAll("e", "E")] {
        run();
        replacedE = search.result();
    });
    m.add("floor: QString::replace e by E", copyText,
          [&] { work.replace(QStringLiteral("e"), QStringLiteral("E")); });
    m.add("replace all a by aa, 1 MB", reload, [&, run = replaceAll("a", "aa")] {
        run();
        replacedA = search.result();
    });
    m.add("floor: QString::replace a by aa", copyText,
          [&] { work.replace(QStringLiteral("a"), QStringLiteral("aa")); });

    // Finding: the first search after the note is loaded, and one more on the same text.
    const auto find = [&] {
        search.setFindText(QString::fromUtf8(kSearchedWord));
        search.setFromStart(true);
        search.find();
        settle();
    };
    int found = 0;
    m.add("find on the last line, 1 MB, after load", reload, [&] {
        find();
        found = search.result();
    });
    m.add("find on the last line, 1 MB, again", find);
    qsizetype foundAt = -1;
    const QString searched = QString::fromUtf8(kSearchedWord);
    m.add("floor: QString::indexOf, 1 MB",
          [&] { foundAt = note.text.indexOf(searched, 0, Qt::CaseInsensitive); });
    // The same find as the user sees it, done the plainest way: the bare editor, given the text
    // again before each run, looks for the word in its text, selects it, scrolls it into view and
    // paints.
    qsizetype bareFoundAt = -1;
    m.add(
        "floor: bare QPlainTextEdit finds, selects and shows, 1 MB",
        [&] {
            bare.setPlainText(note.text);
            settle();
        },
        [&] {
            bareFoundAt = bare.document()->toRawText().indexOf(searched, 0, Qt::CaseInsensitive);
            QTextCursor selection(bare.document());
            selection.setPosition(int(bareFoundAt));
            selection.setPosition(int(bareFoundAt + searched.size()), QTextCursor::KeepAnchor);
            bare.setTextCursor(selection);
            bare.ensureCursorVisible();
            settle();
        });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const qsizetype es = note.text.count(u'e');
    const qsizetype as = note.text.count(u'a');
    if (replacedE != es || replacedA != as || found != 1 || foundAt < 0 || bareFoundAt != foundAt) {
        std::fprintf(stderr,
                     "bench_editor: the editor replaced %d e and %d a of %lld and %lld, found %d\n",
                     replacedE, replacedA, (long long)es, (long long)as, found);
        return 1;
    }
    m.ratio("load a 1 MB note", "floor: bare QPlainTextEdit, 1 MB");
    m.ratio("save a 1 MB note (durable)", "floor: write 1 MB raw (durable)");
    std::printf("%lld occurrences of e and %lld of a in %lld bytes\n", (long long)es, (long long)as,
                (long long)note.bytes.size());
    m.ratio("replace all e by E, 1 MB", "floor: QString::replace e by E");
    m.ratio("replace all a by aa, 1 MB", "floor: QString::replace a by aa");
    m.ratio("find on the last line, 1 MB, after load", "floor: QString::indexOf, 1 MB");
    m.ratio("find on the last line, 1 MB, again", "floor: QString::indexOf, 1 MB");
    m.ratio("find on the last line, 1 MB, after load",
            "floor: bare QPlainTextEdit finds, selects and shows, 1 MB");
    return 0;
}
