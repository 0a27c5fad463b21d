// A floor of the show benchmark: a bare QPlainTextEdit, default settings, given a file's bytes
// decoded as UTF-8, shown once painted. Run as: floor_BarePlainTextEdit FILE
#include "bench/ShownReport.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    QPlainTextEdit editor;
    editor.resize(800, 600);
    QElapsedTimer sinceRead;
    sinceRead.start();
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    editor.setPlainText(QString::fromUtf8(file.readAll()));
    qb::bench::ShownReport report(sinceMain, sinceRead);
    report.watch(*editor.viewport());
    editor.show();
    return app.exec();
}
