#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The line format of the program's small text files: one value per line, CRLF line ends, values
// optionally between double quotes, numbers either with a sign position (" 3") or in plain digits.
namespace qb::lines {

// Text of a file: UTF-8, or Windows-1252 when the bytes are not valid UTF-8.
QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

// The raw lines of a file, split at CRLF or LF; a final line end does not start another line.
QList<QByteArray> rawLines(const QByteArray& bytes);

// One item as the reader takes it: blanks around it dropped, surrounding double quotes dropped.
QString item(const QString& raw);

// Every item of a text in order: an item ends at the end of its line or at a comma outside double
// quotes.
QStringList items(const QString& text);
// The first items of a file, at most maxCount, as items(decode()) gives them from the lines that
// hold them. Only those lines are looked at and decoded, so a huge file costs no more than its
// start; what follows them cannot change them, not even bytes that are not UTF-8.
QStringList leadingItems(const QByteArray& bytes, qsizetype maxCount);

// The number at the start of a text, as a lenient reader takes it: an optional sign, then digits,
// blanks before and among them skipped ("- 1 2" is -12); 0 when there are none; a number beyond
// the range stops at its largest or smallest value.
qint64 leadingNumber(const QString& text);
// The number a text holds in full (blanks around allowed), or nothing when it holds anything else.
std::optional<qint64> exactNumber(const QString& text);

// " 3", "-3": a blank stands where the sign of a non-negative number would be.
QString withSign(qint64 value);
// "3", "-3".
QString digits(qint64 value);

// Builds a file of lines, each ended by CRLF. A text value is put between double quotes when it
// holds a comma, a double quote or blanks at either end, so that it reads back whole; a quote
// inside it is doubled.
class Writer {
public:
    Writer& text(const QString& value);
    Writer& raw(const QByteArray& line);
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace qb::lines
