#include "platform/text/NoteText.h"

#include "platform/storage/LineFormat.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first line end of a text and every line end as "\n", for a text decoded apart.
void takeLineEnds(Decoded& result) {
    QString& text = result.text;
    const auto end =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    if (end == text.cend()) {
        return;
    }
    const qsizetype at = std::distance(text.cbegin(), end);
    const bool crlf = text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n';
    result.lineEnd = crlf ? QStringLiteral("\r\n") : QString(text.at(at));
    result.hasLineEnd = true;
    if (text.contains(u'\r')) {
        text = withLineFeeds(text);
    }
}

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// UTF-8 as the standard has it (no overlong forms, no surrogates, nothing past U+10FFFF), decoded
// in one pass that also turns every line end into "\n", notes the first one and measures the
// longest line in bytes; false at the first byte that is not valid UTF-8. A leading byte-order
// mark is left out.
bool decodeUtf8(const QByteArray& bytes, Decoded& result) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype lineStart = 0;
    qsizetype longest = 0;
    const auto lineEndAt = [&](qsizetype at) {
        longest = std::max(longest, at - lineStart);
        lineStart = at + 1;
    };
    while (i < size) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they are ASCII without a carriage return: widened at
        // once, their line feeds read from a mask.
        if (i + 16 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            if (_mm_movemask_epi8(v) == 0 &&
                _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
                for (auto feeds =
                         unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
                     feeds != 0; feeds &= feeds - 1) {
                    if (!result.hasLineEnd) {
                        result.hasLineEnd = true;
                        result.lineEnd = QStringLiteral("\n");
                    }
                    lineEndAt(i + std::countr_zero(feeds));
                }
                out += 16;
                i += 16;
                continue;
            }
        }
#endif
        const unsigned char b = in[i];
        if (b < 0x80) {
            if (b == '\n' || b == '\r') {
                if (!result.hasLineEnd) {
                    result.hasLineEnd = true;
                    const bool crlf = b == '\r' && i + 1 < size && in[i + 1] == '\n';
                    result.lineEnd = crlf ? QStringLiteral("\r\n") : QString(QChar(b));
                }
                lineEndAt(i);
                *out++ = u'\n';
                if (b == '\r' && i + 1 < size && in[i + 1] == '\n') {
                    lineEndAt(++i);
                }
            } else {
                *out++ = b;
            }
            ++i;
            continue;
        }
        const qsizetype left = size - i;
        if (b >= 0xC2 && b <= 0xDF) {
            if (left < 2 || !isContinuation(in[i + 1])) {
                return false;
            }
            *out++ = char16_t(((b & 0x1F) << 6) | (in[i + 1] & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (left < 3 || !isContinuation(in[i + 1]) || !isContinuation(in[i + 2]) ||
                (b == 0xE0 && in[i + 1] < 0xA0) || (b == 0xED && in[i + 1] > 0x9F)) {
                return false;
            }
            *out++ = char16_t(((b & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (left < 4 || !isContinuation(in[i + 1]) || !isContinuation(in[i + 2]) ||
                !isContinuation(in[i + 3]) || (b == 0xF0 && in[i + 1] < 0x90) ||
                (b == 0xF4 && in[i + 1] > 0x8F)) {
                return false;
            }
            const char32_t c = (char32_t(b & 0x07) << 18) | (char32_t(in[i + 1] & 0x3F) << 12) |
                               (char32_t(in[i + 2] & 0x3F) << 6) | char32_t(in[i + 3] & 0x3F);
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
            i += 4;
        } else {
            return false;
        }
    }
    lineEndAt(size);
    text.resize(out - reinterpret_cast<const char16_t*>(text.constData()));
    result.text = std::move(text);
    result.longestLine = longest;
    return true;
}

} // namespace

bool isText(const QByteArray& bytes) {
    return utf16(bytes) || !bytes.contains('\0');
}

Decoded decode(const QByteArray& bytes) {
    Decoded result;
    if (const auto encoding = utf16(bytes)) {
        QStringDecoder decoder(*encoding, QStringConverter::Flag::Stateless);
        result.text = decoder(bytes);
    } else if (decodeUtf8(bytes, result)) {
        return result;
    } else {
        result = Decoded{};
        result.text = lines::decode(bytes);
    }
    result.longestLine = longestLine(bytes);
    takeLineEnds(result);
    return result;
}

QByteArray encode(QStringView text, QChar separator, const QString& lineEnd,
                  std::optional<QChar> alsoSeparator) {
    // One pass over a buffer sized beforehand: replacing the separators in the whole text first
    // would cost a large note more than the rest of its save. Room for the worst case: three bytes
    // a character, more than any line end or than a surrogate pair's four.
    const QByteArray end = lineEnd.toUtf8();
    const char16_t first = separator.unicode();
    const char16_t second = alsoSeparator ? alsoSeparator->unicode() : first;
    QByteArray bytes(text.size() * 3, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const char16_t* in = text.utf16();
    const char16_t* const stop = in + text.size();
    // Four characters at a time while they are plain ASCII and no separator.
    constexpr std::uint64_t units = 0x0001000100010001u;
    constexpr std::uint64_t notAscii = 0xFF80FF80FF80FF80u;
    const auto holds = [](std::uint64_t w, char16_t c) {
        const std::uint64_t v = w ^ (units * c);
        return ((v - units) & ~v & (units << 15)) != 0;
    };
    const auto plain = [&](std::uint64_t w) {
        return (w & notAscii) == 0 && (first >= 0x80 || !holds(w, first)) &&
               (second >= 0x80 || !holds(w, second));
    };
    while (in != stop) {
        for (std::uint64_t w; stop - in >= 4 && (std::memcpy(&w, in, sizeof w), plain(w));
             in += 4, out += 4) {
            out[0] = static_cast<unsigned char>(in[0]);
            out[1] = static_cast<unsigned char>(in[1]);
            out[2] = static_cast<unsigned char>(in[2]);
            out[3] = static_cast<unsigned char>(in[3]);
        }
        if (in == stop) {
            break;
        }
        const char16_t c = *in++;
        if (c == first || c == second) {
            out = std::copy(end.cbegin(), end.cend(), out);
        } else if (c < 0x80) {
            *out++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && in != stop && QChar::isLowSurrogate(*in)) {
            const char32_t u = QChar::surrogateToUcs4(c, *in++);
            *out++ = static_cast<unsigned char>(0xF0 | (u >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else {
            // A surrogate out of its pair has no UTF-8 form: it is written as the replacement
            // character, as Qt's encoder writes it.
            const char16_t d = QChar::isSurrogate(c) ? char16_t(QChar::ReplacementCharacter) : c;
            *out++ = static_cast<unsigned char>(0xE0 | (d >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((d >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (d & 0x3F));
        }
    }
    bytes.truncate(reinterpret_cast<char*>(out) - bytes.data());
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
