/*
 * Holds notetext::decode and notetext::encode to what Qt's string conversions give. For decoding,
 * byQt builds the expected result and expectSameAsQt compares it field by field, fed by a list of
 * whole notes and by a sweep over short byte sequences. For encoding, the separators are replaced
 * in a QString first and a QStringEncoder turns the result into UTF-8.
 */
#include "platform/text/NoteText.h"
#include "platform/storage/LineFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qb {
namespace {

// What a note's bytes read as, the long way: Qt's UTF-8 decoder, Windows-1252 when the bytes are
// not valid UTF-8, then each line end found and turned into "\n" one after the other.
notetext::Decoded byQt(const QByteArray& bytes) {
    notetext::Decoded d;
    d.text = lines::decode(bytes);
    const qsizetype lf = d.text.indexOf('\n');
    const qsizetype cr = d.text.indexOf('\r');
    // indexOf gives -1 for an absent character, so std::min runs only when both are there.
    // "a\r\nb" has cr 1 and lf 2 and gives 1; with neither, the result stays -1.
    const qsizetype at = lf < 0 ? cr : cr < 0 ? lf : std::min(lf, cr);
    if (at >= 0) {
        d.hasLineEnd = true;
        d.lineEnd = d.text.mid(at, d.text.mid(at, 2) == "\r\n" ? 2 : 1);
    }
    // The pairs go first: were lone returns replaced before them, each "\r\n" would become two
    // line ends.
    d.text.replace("\r\n", "\n").replace('\r', '\n');
    // Taken from the raw bytes by notetext's own function, so this field checks decode against
    // longestLine, not against Qt.
    d.longestLine = notetext::longestLine(bytes);
    return d;
}

void expectSameAsQt(const QByteArray& bytes) {
    SCOPED_TRACE(bytes.toHex(' ').toStdString());
    const notetext::Decoded mine = notetext::decode(bytes);
    const notetext::Decoded theirs = byQt(bytes);
    EXPECT_EQ(mine.text, theirs.text);
    EXPECT_EQ(mine.lineEnd, theirs.lineEnd);
    EXPECT_EQ(mine.hasLineEnd, theirs.hasLineEnd);
    EXPECT_EQ(mine.longestLine, theirs.longestLine);
}

TEST(NoteTextTest, DecodingReadsWhatQtReadsWithLineEndsAndTheLongestLine) {
    const std::vector<QByteArray> cases = {
        "",
        "one line",
        "two\nlines\n",
        "windows\r\nlines\r\nand a lone\rreturn\n\n",
        "\r\r\n\n\r",
        "an old mac\rnote\r",
        "caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC \xF0\x9F\x98\x80 and eight plain bytes",
        "\xEF\xBB\xBFstarts with a byte-order mark\r\n",
        "caf\xE9 in Windows-1252, \x80 and \x93quotes\x94\r\nsecond line",
        "a long plain run without any line end that crosses several words of eight",
        "a first line of plain text\nsecond line of plain text\nthird\n\nand a fourth, longer one",
        "fifteen plain b\nytes, then a return much later on, far\r\naway from the start\n",
        "a longer first line than the rest, of plain text\nshort\n\xC3\xA9\nend",
        "ends inside a sequence \xE2\x82",
        "\xC0\x80 overlong",
        "\xED\xA0\x80 a surrogate",
        "\xF4\x90\x80\x80 past the last code point",
        "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90 noncharacters",
        "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF \xE0\xA0\x80 \xED\x9F\xBF the edges",
    };
    for (const QByteArray& bytes : cases) {
        expectSameAsQt(bytes);
    }
}

TEST(NoteTextTest, EverySequenceOfUpToFourBytesAroundTheLimitsIsReadAsQtReadsIt) {
    const unsigned char edges[] = {0x00, 0x0A, 0x0D, 0x41, 0x7F, 0x80, 0x8F, 0x90,
                                   0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0,
                                   0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    // 128 leads, 22 by 22 middle bytes and 3 last ones make 185,856 inputs, each seven bytes long.
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (const unsigned char b : edges) {
            for (const unsigned char c : edges) {
                for (const char d : {'\x41', '\x80', '\xBF'}) {
                    QByteArray bytes = "abc";
                    bytes += char(lead);
                    bytes += char(b);
                    bytes += char(c);
                    bytes += d;
                    // The texts alone are compared here; the first mismatch goes through
                    // expectSameAsQt for its hex trace and ends the test, so one fault doesn't
                    // flood the output.
                    if (notetext::decode(bytes).text != byQt(bytes).text) {
                        expectSameAsQt(bytes);
                        return;
                    }
                }
            }
        }
    }
}

TEST(NoteTextTest, EncodingWritesWhatQtWritesWithEachSeparatorAsTheLineEnd) {
    const QChar para = QChar::ParagraphSeparator;
    const QChar line = QChar::LineSeparator;
    const QString cases[] = {
        "",
        "plain",
        QString("caf\u00e9 cr\u00e8me \u20ac ") + QChar(0xD83D) + QChar(0xDE00),
        QString("a lone high ") + QChar(0xD800) + " and low " + QChar(0xDC00) + " and end " +
            QChar(0xD800),
        QString("first") + para + "second" + line + "third" + para,
        QString("\n stays \n when the separator is another"),
    };
    // One encoder serves every text, so it must keep no state: a high surrogate ending one text
    // would otherwise be held back for the next.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        for (const QString end : {"\r\n", "\n", "\r"}) {
            QString expected = text;
            expected.replace(para, end);
            EXPECT_EQ(notetext::encode(text, para, end),
                      QByteArray(utf8(QString(text).replace(para, end))));
            // The paragraph separators in expected are already replaced, so only the line
            // separators are left to do. The text with "second" gets three line ends here, but two
            // in the check above, where its line separator is encoded as itself.
            EXPECT_EQ(notetext::encode(text, para, end, line),
                      QByteArray(utf8(expected.replace(line, end))));
        }
        EXPECT_EQ(notetext::encode(text, u'\n', "\r\n"),
                  QByteArray(utf8(QString(text).replace('\n', "\r\n"))));
    }
}

} // namespace
} // namespace qb
