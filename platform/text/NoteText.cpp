#include "platform/text/NoteText.h"

#include "platform/storage/LineFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace qb::notetext {

namespace {

std::optional<QStringConverter::Encoding> utf16(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE")) {
        return QStringConverter::Utf16LE;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return QStringConverter::Utf16BE;
    }
    return std::nullopt;
}

QString text(const QByteArray& bytes) {
    if (const auto encoding = utf16(bytes)) {
        QStringDecoder decoder(*encoding, QStringConverter::Flag::Stateless);
        return decoder(bytes);
    }
    return lines::decode(bytes);
}

// Every "\r\n" and lone "\r" as "\n", in one pass: replacing one kind after the other moves the
// rest of the text at every line end of a large note.
QString withLineFeeds(const QString& text) {
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    const QChar* in = text.constData();
    const QChar* end = in + text.size();
    while (in != end) {
        if (*in == u'\r') {
            *out++ = u'\n';
            if (++in != end && *in == u'\n') {
                ++in;
            }
            continue;
        }
        *out++ = *in++;
    }
    result.resize(out - result.constData());
    return result;
}

} // namespace

bool isText(const QByteArray& bytes) {
    return utf16(bytes) || !bytes.contains('\0');
}

Decoded decode(const QByteArray& bytes) {
    Decoded result;
    result.text = text(bytes);
    QString& text = result.text;
    const auto end =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    if (end == text.cend()) {
        return result;
    }
    const qsizetype at = std::distance(text.cbegin(), end);
    const bool crlf = text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n';
    result.lineEnd = crlf ? QStringLiteral("\r\n") : QString(text.at(at));
    result.hasLineEnd = true;
    if (text.contains(u'\r')) {
        text = withLineFeeds(text);
    }
    return result;
}

QByteArray encode(QStringView text, QChar separator, const QString& lineEnd,
                  std::optional<QChar> alsoSeparator) {
    // One pass over a buffer sized beforehand: replacing the separators in the whole text first
    // would cost a large note more than the rest of its save.
    const QByteArray end = lineEnd.toUtf8();
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Room for the worst case: a separator is counted at three bytes, more than any line end.
    QByteArray bytes(utf8.requiredSpace(text.size()), Qt::Uninitialized);
    char* out = bytes.data();
    const auto nextSeparator = [&](qsizetype from) -> qsizetype {
        if (!alsoSeparator) {
            return text.indexOf(separator, from);
        }
        for (qsizetype at = from; at < text.size(); ++at) {
            if (text[at] == separator || text[at] == *alsoSeparator) {
                return at;
            }
        }
        return -1;
    };
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = nextSeparator(start);
        out = utf8.appendToBuffer(out, text.sliced(start, (at < 0 ? text.size() : at) - start));
        if (at < 0) {
            break;
        }
        out = std::copy(end.cbegin(), end.cend(), out);
        start = at + 1;
    }
    bytes.resize(out - bytes.data());
    return bytes;
}

int groupLines(QString& text, int linesPerParagraph) {
    int ends = 0;
    QChar* data = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (data[i] == u'\n' && ++ends % linesPerParagraph != 0) {
            data[i] = QChar::LineSeparator;
        }
    }
    return ends + 1;
}

qsizetype longestLine(const QByteArray& bytes) {
    qsizetype longest = 0;
    qsizetype start = 0;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n' || data[i] == '\r') {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    }
    return longest;
}

} // namespace qb::notetext
