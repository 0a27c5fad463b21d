/*
 * Checks how HelpFile splits a text into numbered topics, each begun by a line with its number in
 * brackets and a title. The shipped help file is loaded to see that the topics asked for by number
 * are there with the words users need. Small files written to a temporary directory then show the
 * exact splitting, and which contents make load return nullopt instead of a partly usable file.
 */
#include "platform/storage/HelpFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb {
namespace {

// QUILLBOX_SOURCE_DIR has to be defined by the build as a string literal, since it is joined to
// the path at compile time.
const QString shippedHelp = QStringLiteral(QUILLBOX_SOURCE_DIR "/resources/QUILLBOX.HLP");

// Returning closes the file, so load finds the whole content. A second call with the same
// directory overwrites the first file.
QString writeHelp(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath("QUILLBOX.HLP");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

struct ShippedTopic {
    int contextNumber;
    const char* titleWord;
    // Words a user looking up this topic must find in it.
    std::vector<const char*> mentions;
};

// GoogleTest finds this by argument type and uses it in messages; without it the topic would be
// printed as raw bytes. It has to stay in the namespace of ShippedTopic.
void PrintTo(const ShippedTopic& topic, std::ostream* out) {
    *out << "topic " << topic.contextNumber;
}

class ShippedHelpTopic : public testing::TestWithParam<ShippedTopic> {};

TEST_P(ShippedHelpTopic, IsPresentWithItsText) {
    const std::optional<HelpFile> help = HelpFile::load(shippedHelp);
    // Must be an ASSERT: the lines below dereference help.
    ASSERT_TRUE(help.has_value());
    const ShippedTopic& topic = GetParam();
    ASSERT_TRUE(help->hasTopic(topic.contextNumber));
    EXPECT_TRUE(help->topicTitle(topic.contextNumber).contains(topic.titleWord))
        << help->topicTitle(topic.contextNumber).toStdString();
    const QString text = help->topicText(topic.contextNumber);
    // Catches a topic that is present but cut short, whose few words might still pass the title
    // check.
    EXPECT_GT(text.size(), 400);
    for (const char* word : topic.mentions) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    }
    // Topics never swallow the line that starts the next one.
    EXPECT_FALSE(text.contains(QStringLiteral("\n[1")));
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ShippedHelpTopic,
    testing::Values(ShippedTopic{100, "Quillbox", {"folder", "F1", "Double-click the status line"}},
                    ShippedTopic{130,
                                 "theme list",
                                 {"Add", "Modify", "Delete", "RIGHT mouse", "abstract", "up to six",
                                  "\"/\"", "< and >", "Quit"}},
                    ShippedTopic{140,
                                 "note editor",
                                 {"Cut", "Copy", "Paste", "Import", "Aspect", "LEFT mouse",
                                  "RIGHT mouse", "Cancel", "Restore", "Print", "Search", "Replace",
                                  "F12", "F9", "F8", "F5"}},
                    ShippedTopic{150, "vocal comment", {"Record", "Play", "S:", "E:", "Quit"}},
                    ShippedTopic{160, "macro editor", {"Files", "Edit", "Configuration", "Exit"}}),
    [](const testing::TestParamInfo<ShippedTopic>& topic) {
        // The number makes the test name, such as Topic130, so no number may be listed twice.
        return "Topic" + std::to_string(topic.param.contextNumber);
    });

TEST(HelpFile, SplitsTopicsAndKeepsTheirLinesAsWritten) {
    QTemporaryDir dir;
    // The line before the first bracketed number belongs to no topic and must not prevent loading.
    const QString path = writeHelp(dir, "About this file.\r\n"
                                        "[100] Welcome\r\n"
                                        "\r\n"
                                        "First line.\r\n"
                                        "\r\n"
                                        "- an item\r\n"
                                        "  going on\r\n"
                                        "\r\n"
                                        "[7]   Spaced title  \r\n"
                                        "Accents: Détails, Rétablir.\r\n"
                                        "[8] Empty\r\n");
    const std::optional<HelpFile> help = HelpFile::load(path);
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(help->topicTitle(100), "Welcome");
    // Blank lines around the text are dropped, the one inside is kept, as is the indent of the
    // last line. Each CRLF becomes a plain newline.
    EXPECT_EQ(help->topicText(100), "First line.\n\n- an item\n  going on");
    EXPECT_EQ(help->topicTitle(7), "Spaced title");
    EXPECT_EQ(help->topicText(7), QString::fromUtf8("Accents: Détails, Rétablir."));
    // A topic without text still exists. Its text is as empty as that of an unknown number, so
    // hasTopic is what tells them apart.
    EXPECT_TRUE(help->hasTopic(8));
    EXPECT_EQ(help->topicText(8), "");
}

TEST(HelpFile, AnUnknownTopicIsAbsentAndEmpty) {
    const std::optional<HelpFile> help = HelpFile::load(shippedHelp);
    ASSERT_TRUE(help.has_value());
    // 131 falls between numbers in use, so a lookup that settled for the nearest topic would be
    // caught.
    for (int number : {0, 131, 999, -1}) {
        EXPECT_FALSE(help->hasTopic(number)) << number;
        EXPECT_EQ(help->topicTitle(number), "") << number;
        EXPECT_EQ(help->topicText(number), "") << number;
    }
}

TEST(HelpFile, RefusesFilesItCannotServe) {
    QTemporaryDir dir;
    EXPECT_FALSE(HelpFile::load(dir.filePath("missing.hlp")).has_value());

    const struct {
        // Named when a case fails. Apart from the empty file and the one lacking it, each content
        // has topic 100, so that its own defect is what gets it refused. In the last one the byte
        // E9 begins a longer UTF-8 sequence, which the letter after it breaks.
        const char* why;
        QByteArray content;
    } refused[] = {
        {"empty", ""},
        {"no general topic", "[130] Themes\nText.\n"},
        {"a topic twice", "[100] General\nText.\n[130] Themes\nOne.\n[130] Themes\nTwo.\n"},
        {"not UTF-8", "[100] G\xe9n\xe9ral\nText.\n"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(HelpFile::load(writeHelp(dir, c.content)).has_value()) << c.why;
    }
}

} // namespace
} // namespace qb
