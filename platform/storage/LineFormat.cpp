#include "platform/storage/LineFormat.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace qb::lines {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five codes it leaves undefined are
// taken as the control characters of the same number, as Windows itself reads them.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte <= 0x9F ? windows1252High[byte - 0x80] : byte);
    }
    return text;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype skipBlanks(QStringView text, qsizetype at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    return at;
}

// The position of the quote that closes a quoted value opening at `at`, or the end of the text when
// it is missing; a doubled quote stands for one quote and does not close the value.
qsizetype closingQuote(QStringView text, qsizetype at) {
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] == u'"') {
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                ++i;
            } else {
                return i;
            }
        }
    }
    return text.size();
}

// Digits gathered into a magnitude that stops at the largest value of its sign instead of running
// past it; the smallest number is one further from zero than the largest.
class Magnitude {
public:
    explicit Magnitude(bool negative)
        : negative_(negative),
          limit_(quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0)) {}

    void add(QChar digit) {
        const quint64 d = quint64(digit.unicode() - u'0');
        if (value_ > (limit_ - d) / 10) {
            overflow_ = true;
            value_ = limit_;
        } else {
            value_ = value_ * 10 + d;
        }
    }
    bool overflow() const { return overflow_; }
    qint64 value() const {
        if (negative_) {
            return value_ == 0 ? 0 : -qint64(value_ - 1) - 1;
        }
        return qint64(value_);
    }

private:
    bool negative_;
    quint64 limit_;
    quint64 value_ = 0;
    bool overflow_ = false;
};

template <typename Text> QList<Text> splitLines(const Text& text) {
    QList<Text> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0) {
            end = text.size();
        } else if (end > start && text[end - 1] == '\r') {
            --end;
        }
        lines.append(text.mid(start, end - start));
        start = next;
    }
    return lines;
}

// Whether any unit of eight bytes of text, in units of unitSize bytes, is `unit`. The units equal
// to it become lanes of zero; subtracting one from every lane sets the top bit of a lane that was
// zero, and of no lane whose top bit was clear unless a lane of zero below it borrowed from it, so
// the answer for the eight bytes as a whole is exact.
template <std::size_t unitSize> bool holds(std::uint64_t units, char unit) {
    constexpr std::uint64_t lows = ~std::uint64_t(0) / ((std::uint64_t(1) << (8 * unitSize)) - 1);
    constexpr std::uint64_t tops = lows << (8 * unitSize - 1);
    const std::uint64_t x = units ^ (lows * std::uint64_t(std::uint8_t(unit)));
    return ((x - lows) & ~x & tops) != 0;
}

// Where the line that begins at `at` ends (its "\n", or -1 when it runs to the end of the text),
// and whether it is plain: without a comma it holds one item, quoted or not, whatever quotes it
// has. Most lines of a list are plain: the line is walked once, eight bytes at a time where neither
// is among them, rather than looked through for its end and then again for a comma.
template <typename Text> std::pair<qsizetype, bool> lineEndOf(Text text, qsizetype at) {
    const auto* const units = text.data();
    constexpr std::size_t unitSize = sizeof *units;
    constexpr qsizetype perWord = qsizetype(sizeof(std::uint64_t) / unitSize);
    const qsizetype size = text.size();
    bool plain = true;
    for (;;) {
        for (; at + perWord <= size; at += perWord) {
            std::uint64_t word = 0;
            std::memcpy(&word, units + at, sizeof word);
            if (holds<unitSize>(word, '\n') || holds<unitSize>(word, ',')) {
                break;
            }
        }
        const qsizetype wordEnd = std::min(size, at + perWord);
        for (; at < wordEnd; ++at) {
            const auto unit = units[at];
            if (unit == '\n') {
                return {at, plain};
            }
            plain &= unit != ',';
        }
        if (at == size) {
            return {-1, plain};
        }
    }
}

// The first items of a text, found in its bytes.
struct LeadingItems {
    qsizetype end;   // where their bytes end
    qsizetype count; // how many items there are before that
};

// Where the bytes that hold the first maxCount items end: just after the comma that ends the last
// of them, or after its line end; cut there, the bytes read back as those items (and, after a
// comma, one more). Commas, quotes, blanks and line ends are the same single
// bytes in UTF-8 and in Windows-1252, so the items are found without decoding anything.
LeadingItems endOfLeadingItems(const QByteArray& bytes, qsizetype maxCount) {
    qsizetype found = 0;
    qsizetype lineStart = 0;
    while (lineStart < bytes.size()) {
        const auto [newline, plain] = lineEndOf(QByteArrayView(bytes), lineStart);
        const qsizetype next = newline < 0 ? bytes.size() : newline + 1;
        if (plain) {
            if (++found == maxCount) {
                return {next, found};
            }
            lineStart = next;
            continue;
        }
        qsizetype lineEnd = newline < 0 ? bytes.size() : newline;
        if (lineEnd > lineStart && bytes[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        qsizetype start = lineStart;
        for (;;) {
            qsizetype at = start;
            while (at < lineEnd && (bytes[at] == ' ' || bytes[at] == '\t')) {
                ++at;
            }
            if (at < lineEnd && bytes[at] == '"') {
                ++at;
                while (at < lineEnd &&
                       !(bytes[at] == '"' && (at + 1 >= lineEnd || bytes[at + 1] != '"'))) {
                    at += bytes[at] == '"' ? 2 : 1;
                }
            }
            // The comma is looked for in this line only: a search to the end of the file
            // for every line makes reading a long list without commas quadratic.
            const QByteArrayView rest = QByteArrayView(bytes).sliced(at, lineEnd - at);
            const qsizetype inLine = rest.indexOf(',');
            const qsizetype comma = inLine < 0 ? -1 : at + inLine;
            if (++found == maxCount) {
                return {comma < 0 ? next : comma + 1, found};
            }
            if (comma < 0) {
                break;
            }
            start = comma + 1;
        }
        lineStart = next;
    }
    return {bytes.size(), found};
}

} // namespace

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    return fromWindows1252(bytes);
}

QByteArray encode(const QString& text) {
    return text.toUtf8();
}

QList<QByteArray> rawLines(const QByteArray& bytes) {
    return splitLines(bytes);
}

namespace {

// The item a piece of a line holds, made in one copy from the text it was read from.
QString itemOf(QStringView raw) {
    const qsizetype begin = skipBlanks(raw, 0);
    if (begin < raw.size() && raw[begin] == u'"') {
        // Whatever follows the closing quote is not part of the value, as with any reader of
        // quoted values; a value whose closing quote is missing runs to the end.
        const qsizetype close = closingQuote(raw, begin);
        const QStringView inner = raw.sliced(begin + 1, close - begin - 1);
        if (!inner.contains(QLatin1String("\"\""))) {
            return inner.toString();
        }
        return inner.toString().replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    qsizetype end = raw.size();
    while (end > begin && isBlank(raw[end - 1])) {
        --end;
    }
    return raw.sliced(begin, end - begin).toString();
}

// Every item of a text, appended in order. The lines are walked in place: a list file of
// thousands of wordings is read without a copy of each of its lines.
void itemsInto(QStringView all, QStringList& result) {
    qsizetype lineStart = 0;
    while (lineStart < all.size()) {
        auto [lineEnd, plain] = lineEndOf(all, lineStart);
        const qsizetype next = lineEnd < 0 ? all.size() : lineEnd + 1;
        if (lineEnd < 0) {
            lineEnd = all.size();
        } else if (lineEnd > lineStart && all[lineEnd - 1] == u'\r') {
            --lineEnd;
        }
        const QStringView line = all.sliced(lineStart, lineEnd - lineStart);
        if (plain) {
            result.append(itemOf(line));
            lineStart = next;
            continue;
        }
        qsizetype start = 0;
        for (;;) {
            qsizetype at = skipBlanks(line, start);
            if (at < line.size() && line[at] == u'"') {
                at = closingQuote(line, at);
            }
            const qsizetype comma = line.indexOf(u',', at);
            if (comma < 0) {
                result.append(itemOf(line.sliced(start)));
                break;
            }
            result.append(itemOf(line.sliced(start, comma - start)));
            start = comma + 1;
        }
        lineStart = next;
    }
}

} // namespace

QString item(const QString& raw) {
    return itemOf(raw);
}

QStringList items(const QString& text) {
    QStringList result;
    itemsInto(text, result);
    return result;
}

QStringList leadingItems(const QByteArray& bytes, qsizetype maxCount) {
    if (maxCount <= 0) {
        return {};
    }
    const LeadingItems leading = endOfLeadingItems(bytes, maxCount);
    const QByteArrayView lines = QByteArrayView(bytes).first(leading.end);
    // The list is made once at its size: after a comma that ends the bytes one more item follows.
    QStringList result;
    result.reserve(std::min(maxCount, leading.count + 1));
    itemsInto(decode(lines.size() == bytes.size() ? bytes : lines.toByteArray()), result);
    if (result.size() > maxCount) {
        result.resize(maxCount);
    }
    return result;
}

qint64 leadingNumber(const QString& text) {
    qsizetype at = skipBlanks(text, 0);
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        at = skipBlanks(text, at + 1);
    }
    Magnitude magnitude(negative);
    for (; at < text.size() && isDigit(text[at]); at = skipBlanks(text, at + 1)) {
        magnitude.add(text[at]);
    }
    return magnitude.value();
}

std::optional<qint64> exactNumber(const QString& text) {
    qsizetype at = skipBlanks(text, 0);
    qsizetype end = text.size();
    while (end > at && isBlank(text[end - 1])) {
        --end;
    }
    const bool negative = at < end && text[at] == u'-';
    if (at < end && (text[at] == u'-' || text[at] == u'+')) {
        ++at;
    }
    if (at == end) {
        return std::nullopt;
    }
    Magnitude magnitude(negative);
    for (; at < end; ++at) {
        if (!isDigit(text[at])) {
            return std::nullopt;
        }
        magnitude.add(text[at]);
    }
    if (magnitude.overflow()) {
        return std::nullopt;
    }
    return magnitude.value();
}

QString withSign(qint64 value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString digits(qint64 value) {
    return QString::number(value);
}

Writer& Writer::text(const QString& value) {
    const bool needsQuotes =
        value.contains(u',') || value.contains(u'"') ||
        (!value.isEmpty() && (isBlank(value.front()) || isBlank(value.back())));
    if (needsQuotes) {
        QString quoted = value;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        return raw(encode(QLatin1Char('"') + quoted + QLatin1Char('"')));
    }
    return raw(encode(value));
}

Writer& Writer::raw(const QByteArray& line) {
    bytes_ += line;
    bytes_ += "\r\n";
    return *this;
}

} // namespace qb::lines
