// A floor of the show benchmark: a bare QScintilla editor, default settings, given a file's UTF-8
// bytes as they are, shown once painted. Annotations are hidden before the text is set: shown,
// they would have every line laid out at once. Run as: floor_BareScintilla FILE
#include "bench/ShownReport.h"

#include <QApplication>
#include <QFile>
#include <Qsci/qsciscintilla.h>

#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    QsciScintilla editor;
    editor.resize(800, 600);
    editor.setUtf8(true);
    editor.setAnnotationDisplay(QsciScintilla::AnnotationHidden);
    QElapsedTimer sinceRead;
    sinceRead.start();
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    const QByteArray bytes = file.readAll();
    editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.constData());
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) != bytes.size()) {
        std::fprintf(stderr, "%s: the editor did not take the whole file\n", argv[0]);
        return 1;
    }
    qb::bench::ShownReport report(sinceMain, sinceRead);
    report.watch(*editor.viewport());
    editor.show();
    return app.exec();
}
