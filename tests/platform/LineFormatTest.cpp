/*
 * Checks how line-based files of items are read, and how values are written so that they read back
 * unchanged. Bytes go through decode and then items, which splits lines at commas outside quotes;
 * leadingItems takes the first few items straight from the bytes and must agree with that path.
 * rawLines and item are the plainer readers, one splitting only at line ends and the other
 * treating a whole text as one value. Numbers are read leniently or strictly, and Writer's output
 * is compared byte for byte and then fed back to the reader.
 */
#include "platform/storage/LineFormat.h"

#include <QRandomGenerator>
#include <gmock/gmock.h>

#include <limits>

namespace qb::lines {
namespace {

using testing::ElementsAre;

// leadingNumber stops at these two limits when a text holds a larger or smaller number, while
// exactNumber accepts the limits themselves and refuses one step beyond.
constexpr qint64 largest = std::numeric_limits<qint64>::max();
constexpr qint64 smallest = std::numeric_limits<qint64>::min();

// The items are those of the whole file in order, with no mark of which line each came from; what
// only names the case when a check fails.
struct ReaderCase {
    const char* what;
    QByteArray bytes;
    QStringList items;
};

TEST(LineFormatTest, ReaderTakesTheItemsOfAFile) {
    const ReaderCase cases[] = {
        {"CRLF line ends", "quillbox\r\n0\r\n", {"quillbox", "0"}},
        {"LF line ends", "quillbox\n0\n", {"quillbox", "0"}},
        {"no final line end", "quillbox\r\n0", {"quillbox", "0"}},
        {"blanks around dropped", "  Arial \t\r\n\t 12\r\n", {"Arial", "12"}},
        {"blanks inside kept", "Times New Roman\r\n", {"Times New Roman"}},
        {"quotes dropped", "\"Arial\"\r\n", {"Arial"}},
        {"blanks inside quotes kept", "  \" lead\"  \r\n", {" lead"}},
        {"quoted comma", "\"a,b\"\r\n", {"a,b"}},
        {"comma outside quotes ends an item", "a, b ,\"c,d\"\r\n", {"a", "b", "c,d"}},
        {"comma at the end gives an empty item", "a,\r\n", {"a", ""}},
        {"doubled quote", "\"say \"\"hi\"\"\"\r\n", {"say \"hi\""}},
        {"quote inside an unquoted item kept", "12\" screen\r\n", {"12\" screen"}},
        {"text after the closing quote dropped", "\"ab\"cd,e\r\n", {"ab", "e"}},
        {"missing closing quote runs to the end", "\"abc\r\nd\r\n", {"abc", "d"}},
        {"empty lines", "quillbox\r\n0\r\n\r\n\r\n", {"quillbox", "0", "", ""}},
        {"only a line end", "\r\n", {""}},
        {"empty file", "", {}},
        {"lone CR stays in its line", "a\rb\r\n", {"a\rb"}},
        {"a comma far into a long line",
         "a long wording, and another one\r\n",
         {"a long wording", "and another one"}},
        {"a quote far into a long line",
         "twelve inch \"screens\", ok\r\n",
         {"twelve inch \"screens\"", "ok"}},
        {"UTF-8", "caf\xC3\xA9\r\n\xE2\x82\xAC\r\n", {"café", "€"}},
        {"Windows-1252 when not UTF-8",
         "caf\xE9\r\n\x80 5\r\n\x93q\x94\r\n",
         {"café", "€ 5", "“q”"}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(items(decode(c.bytes)), c.items);
        // The leading items are the same items, however many are asked for.
        for (qsizetype n = 0; n <= c.items.size() + 1; ++n) {
            SCOPED_TRACE(n);
            // The last round asks for one item more than the file holds. mid() stops at the end of
            // the list, so leadingItems must return just what there is and not fill up with empty
            // items.
            EXPECT_EQ(leadingItems(c.bytes, n), c.items.mid(0, n));
        }
        // The same lines after a first line of every length up to 9, so that each of them starts
        // at every place of the eight bytes the reader walks at a time.
        for (qsizetype n = 0; n <= 9; ++n) {
            SCOPED_TRACE(n);
            const QByteArray first(n, 'x');
            // With n = 3 the first line takes 3 + 2 = 5 bytes, so the case starts at byte 5; n
            // from 0 to 9 gives starts 2 to 11, which covers every remainder by eight. For n = 0
            // the added line is empty and still counts as an item.
            const QStringList shifted = QStringList{QString::fromLatin1(first)} + c.items;
            EXPECT_EQ(items(decode(first + "\r\n" + c.bytes)), shifted);
            EXPECT_EQ(leadingItems(first + "\r\n" + c.bytes, shifted.size()), shifted);
        }
    }
}

// A list file whose count says 2 is read no further than its second wording, however much follows.
TEST(LineFormatTest, LeadingItemsReadOnlyTheLinesThatHoldThem) {
    // Each line added here is 19 bytes and two items, so about 1.9 MB follow the three items asked
    // for.
    QByteArray tail;
    for (int i = 0; i < 100000; ++i) {
        tail += "one more,and more\r\n";
    }
    EXPECT_THAT(leadingItems(" 2\r\nApple\r\nBanana\r\n" + tail, 3),
                ElementsAre("2", "Apple", "Banana"));
    // The items asked for may end in the middle of a line: the quoted comma does not count as an
    // end, and d is left unread.
    EXPECT_THAT(leadingItems("a,\"b,c\",d\r\ne", 2), ElementsAre("a", "b,c"));
    // Two commas make three items, the last one opened by the comma just before the line end.
    EXPECT_THAT(leadingItems("a,,\r\n", 3), ElementsAre("a", "", ""));
    EXPECT_THAT(leadingItems("a\r\n\r\n", 2), ElementsAre("a", ""));
    // Bytes that are not UTF-8 after the items do not change how the items read.
    EXPECT_THAT(leadingItems("caf\xC3\xA9\r\n\xE9\r\n", 1), ElementsAre("café"));
}

// A line end is "\n" with at most one "\r" before it, so "a\r\r\n" keeps its first "\r". Blanks,
// commas and quotes stay as they are, and a line end at the very end opens no further line.
TEST(LineFormatTest, RawLinesSplitAtLineEndsOnly) {
    EXPECT_THAT(rawLines("a\r\nb\nc"), ElementsAre("a", "b", "c"));
    EXPECT_THAT(rawLines("a\r\n"), ElementsAre("a"));
    EXPECT_THAT(rawLines("\r\n\r\n"), ElementsAre("", ""));
    EXPECT_THAT(rawLines("a\r"), ElementsAre("a\r"));
    EXPECT_THAT(rawLines("a\r\r\n b, \"c\" \r\n"), ElementsAre("a\r", " b, \"c\" "));
    EXPECT_TRUE(rawLines("").isEmpty());
}

// Here a comma ends nothing, unlike in items. Blanks around are dropped before the quotes are, so
// those inside quotes survive; a lone quote opens a value that holds nothing.
TEST(LineFormatTest, ItemTakesOneValue) {
    EXPECT_EQ(item("  \"a, b\" "), "a, b");
    EXPECT_EQ(item("a, b"), "a, b");
    EXPECT_EQ(item("\"\""), "");
    EXPECT_EQ(item("\""), "");
    EXPECT_EQ(item(" \t "), "");
}

TEST(LineFormatTest, BinaryGarbageDecodesByteForByte) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(1234);
    QByteArray garbage(65536, '\0');
    for (char& byte : garbage) {
        byte = char(random.bounded(256));
    }
    const QString text = decode(garbage);
    // The bytes are not valid UTF-8, so each one becomes one character. Sizes then agree, and a
    // position in the bytes is the same position in the text, which the next check uses to show
    // that a zero byte does not end the text.
    EXPECT_EQ(text.size(), garbage.size());
    EXPECT_EQ(text.at(garbage.indexOf('\0')), QChar(0));
    // Each "\n" closes one line, and bytes after the last one form another: "a\nb" has one "\n"
    // and two lines.
    EXPECT_EQ(rawLines(garbage).size(), garbage.count('\n') + (garbage.endsWith('\n') ? 0 : 1));
    EXPECT_FALSE(items(text).isEmpty());
}

TEST(LineFormatTest, ATenMegabyteLineIsOneItem) {
    const QByteArray line(10 * 1024 * 1024, 'x');
    const QList<QByteArray> raw = rawLines(line + "\r\nnext\r\n");
    ASSERT_EQ(raw.size(), 2);
    EXPECT_EQ(raw[0].size(), line.size());

    // The single \xE9 before "\r" is not UTF-8, which makes the whole text read as Windows-1252.
    // The result is one character for each x and one for é, hence size + 1.
    const QStringList all = items(decode(line + "\xE9\r\n"));
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].size(), line.size() + 1);
    EXPECT_EQ(all[0].back(), QChar(0xE9));
}

// Blanks are skipped even after the sign and between digits, so "1 2" is 12 and "- 5" is -5.
// Reading stops at the first other character, no digit at all gives 0, and too large a number is
// held at the limit instead of wrapping round.
TEST(LineFormatTest, LeadingNumberReadsLeniently) {
    const std::pair<const char*, qint64> cases[] = {
        {" 3", 3},
        {"\t 42", 42},
        {"-5", -5},
        {"+7", 7},
        {" 16711680", 16711680},
        {"12a", 12},
        {"9.75", 9},
        {"1 2", 12},
        {"- 5", -5},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"9223372036854775807", largest},
        {"99999999999999999999999", largest},
        {"-9223372036854775808", smallest},
        {"-99999999999999999999999", smallest},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(leadingNumber(text), value);
    }
}

// Only blanks around the number are forgiven. A blank between digits, a trailing letter or a value
// out of range gives no number, where leadingNumber would still return 12, 12 or the limit.
TEST(LineFormatTest, ExactNumberNeedsTheWholeText) {
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {" 3", 3},
        {"41", 41},
        {" 42 \t", 42},
        {"-5", -5},
        {"+5", 5},
        {"9223372036854775807", largest},
        {"-9223372036854775808", smallest},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"9.75", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(exactNumber(text), value);
    }
}

// withSign keeps a place for the sign, a blank for zero and above; digits writes a minus but no
// blank.
TEST(LineFormatTest, NumbersAreWrittenWithSignPositionOrPlainDigits) {
    EXPECT_EQ(withSign(3), " 3");
    EXPECT_EQ(withSign(-3), "-3");
    EXPECT_EQ(withSign(0), " 0");
    EXPECT_EQ(digits(3), "3");
    EXPECT_EQ(digits(-3), "-3");

    Writer w;
    // The signed numbers go through raw because text would put quotes around their leading blank.
    w.raw(encode(withSign(255))).raw(encode(withSign(16711680))).text(digits(12));
    EXPECT_EQ(w.bytes(), QByteArray(" 255\r\n 16711680\r\n12\r\n"));
}

// A comma, a blank or tab at either end, or a quote brings quotes around the text, and a quote
// inside is doubled. Blanks between words need none, and an empty text becomes an empty line.
TEST(LineFormatTest, WriterQuotesOnlyWhatWouldNotReadBackWhole) {
    Writer w;
    w.text("Arial")
        .text("a,b")
        .text(" lead")
        .text("trail\t")
        .text("say \"hi\"")
        .text("")
        .text("Times New Roman");
    EXPECT_EQ(w.bytes(), QByteArray("Arial\r\n"
                                    "\"a,b\"\r\n"
                                    "\" lead\"\r\n"
                                    "\"trail\t\"\r\n"
                                    "\"say \"\"hi\"\"\"\r\n"
                                    "\r\n"
                                    "Times New Roman\r\n"));
}

TEST(LineFormatTest, WrittenTextsReadBackAsTheyWere) {
    const QStringList values = {"a,b", " lead", "trail ",     "say \"hi\"",     "\"quoted\"", "",
                                ",",   "\"",    "Été à Noël", "C:\\notes, old", " 16711680"};
    Writer w;
    for (const QString& value : values) {
        w.text(value);
    }
    w.raw("raw line");
    // The raw line needs no quotes to come back as one item, since it has no comma, no quote and
    // no blank at its ends.
    EXPECT_EQ(items(decode(w.bytes())), values + QStringList{"raw line"});
}

} // namespace
} // namespace qb::lines
