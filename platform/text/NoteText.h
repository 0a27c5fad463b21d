#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// A note's bytes as text and back. A note file is read as UTF-8, or as Windows-1252 when its bytes
// are not valid UTF-8 (notes written by older systems), and written as UTF-8 with the line end it
// was read with, so a note saved unchanged comes back byte for byte.
namespace qb::notetext {

struct Decoded {
    // Every line end, whatever the file used, becomes "\n".
    QString text;
    // The file's first line end; "\n" for a file without one.
    QString lineEnd = QStringLiteral("\n");
    bool hasLineEnd = false;
    // The longest line of the file, in bytes (see longestLine()).
    qsizetype longestLine = 0;
};

// A file that starts with a UTF-16 byte-order mark is read as UTF-16.
Decoded decode(const QByteArray& bytes);
// Text, not the bytes of a program or a picture: no NUL byte outside UTF-16.
bool isText(const QByteArray& bytes);

// The text as the file holds it: UTF-8, each of the given separators written as lineEnd. The
// separator is "\n" for a plain text, QChar::ParagraphSeparator for a text document's raw text;
// a second one, when given, is written as lineEnd too.
QByteArray encode(QStringView text, QChar separator, const QString& lineEnd,
                  std::optional<QChar> alsoSeparator = std::nullopt);

// The lines of a large text joined by QChar::LineSeparator, linesPerParagraph to a paragraph: a
// text document holds it as one paragraph for so many lines, shown line under line all the same.
// Every line end of the text is "\n". Returns the number of lines.
int groupLines(QString& text, int linesPerParagraph);

// The longest line, in bytes, which are never fewer than the characters they encode.
qsizetype longestLine(const QByteArray& bytes);

} // namespace qb::notetext
