// A key typed into the note editor showing a large note, at the end of the text and in its middle,
// beside a bare QPlainTextEdit given the same text: each run is the key's press and release sent
// to the editor and the events they leave for the window (the new layout, the repaint), since the
// user waits for those too. The two are typed into in turns, and both carets are put back in
// their places before each run, untimed. Notes of
// 1 MB and, but in a quick run, 64 MiB of ordinary lines.
#include "bench/BenchSupport.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/EditorControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <memory>
#include <string>
#include <vector>

namespace {

QByteArray noteOf(qsizetype bytes) {
    const QByteArray line =
        "the note keeps its lines as they were typed, with a date and a café, no. 42\n";
    QByteArray note;
    note.reserve(bytes + line.size());
    while (note.size() + line.size() <= bytes) {
        note += line;
    }
    return note;
}

void settle() {
    QCoreApplication::processEvents();
}

void typeKey(QWidget& editor) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&editor, &press);
    QApplication::sendEvent(&editor, &release);
    settle();
}

void putCaret(QPlainTextEdit& editor, bool atEnd) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(atEnd ? editor.document()->characterCount() - 1
                             : editor.document()->characterCount() / 2);
    editor.setTextCursor(cursor);
    settle();
}

struct Size {
    const char* name;
    qsizetype bytes;
};

} // namespace

int main(int argc, char** argv) {
    qb::bench::headless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qb::SysCalls sys;
    qb::Files files(sys);
    qb::bench::Medians m;
    std::vector<Size> sizes = {{"1 MB", 1 << 20}};
    if (!qb::bench::quick()) {
        sizes.push_back({"64 MiB", qb::NoteDocument::maxFileBytes - (1 << 20)});
    }
    std::vector<std::unique_ptr<qb::EditorControl>> editors;
    std::vector<std::unique_ptr<QPlainTextEdit>> bares;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Size& size : sizes) {
        const QString path = dir.filePath(QString("nt%1.bnt").arg(editors.size() + 1));
        const QByteArray bytes = noteOf(size.bytes);
        qb::bench::write(path, bytes);
        auto& editor = *editors.emplace_back(std::make_unique<qb::EditorControl>());
        editor.resize(800, 600);
        editor.show();
        if (!editor.note().load(files, path)) {
            std::fprintf(stderr, "bench_typing: the %s note was refused\n", size.name);
            return 1;
        }
        settle();
        auto& bare = *bares.emplace_back(std::make_unique<QPlainTextEdit>());
        bare.resize(800, 600);
        bare.show();
        bare.setPlainText(QString::fromUtf8(bytes));
        settle();
        for (const bool atEnd : {true, false}) {
            const std::string where =
                std::string(atEnd ? "at the end" : "in the middle") + " of " + size.name;
            const std::string typed = "a key typed " + where;
            const std::string floor = "floor: bare QPlainTextEdit, " + where;
            // Taken in turns: a key costs a fraction of a millisecond, and two blocks of the same
            // keys one after the other differ more than that on a busy machine.
            m.addInTurns(
                typed, floor,
                [&editor, &bare, atEnd] {
                    putCaret(editor, atEnd);
                    putCaret(bare, atEnd);
                },
                [&editor] { typeKey(editor); }, [&bare] { typeKey(bare); });
            pairs.emplace_back(typed, floor);
        }
    }
    const int status = qb::bench::runAll(argc, argv);
    for (const auto& [typed, floor] : pairs) {
        m.ratio(typed, floor);
    }
    return status;
}
