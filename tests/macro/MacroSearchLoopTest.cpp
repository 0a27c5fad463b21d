#include "macro/MacroSearchLoop.h"
#include "platform/text/NoteDocument.h"
#include "tests/search/DocumentSelection.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace qb::test {
namespace {

// The macro editor's search loops over a note, with no window: the answers of the dialogs are
// given beforehand, and the messages told are kept.
class MacroSearchLoopTest : public testing::Test {
protected:
    void SetUp() override { note.setFileBytes("red, red\nand red"); }

    // The user asks for the text, from the beginning.
    void ask(const QString& text, const QString& replacement = {}) {
        SearchRequest next;
        next.searchText = text;
        next.replacementText = replacement;
        next.startOption = 1;
        nextAnswer = next;
    }
    void expectOnlyMessage(const QString& text, const QString& title) {
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0], title + ": " + text);
    }

    NoteDocument note;
    DocumentSelection selection{note};
    SearchRequest request;
    std::optional<SearchRequest> nextAnswer;
    // The answers to "go on?", in turn; none left is a stop.
    QList<bool> goOnAnswers;
    // Where the selection was each time the user was asked to go on.
    QList<qsizetype> shownAt;
    QList<qint16> replies;
    int confirmations = 0;
    QStringList told;
    int focused = 0;
    MacroSearchLoop loop{
        note,
        selection,
        {[this](SearchRequest::Mode mode) -> const SearchRequest* {
             if (!nextAnswer) {
                 return nullptr;
             }
             request = *std::exchange(nextAnswer, std::nullopt);
             request.mode = mode;
             return &request;
         },
         [this] {
             shownAt << selection.start;
             return !goOnAnswers.isEmpty() && goOnAnswers.takeFirst();
         },
         [this]() -> qint16 {
             ++confirmations;
             return replies.isEmpty() ? qint16(NoteSearchSession::Stop) : replies.takeFirst();
         },
         [this](const char* text, const char* title) { told << QString(title) + ": " + text; },
         [this] { ++focused; }}};
};

TEST_F(MacroSearchLoopTest, EachOccurrenceIsShownUntilTheEndOfTheText) {
    ask("red");
    goOnAnswers = {true, true, true};
    loop.search();
    EXPECT_EQ(shownAt, QList<qsizetype>({0, 5, 13}));
    expectOnlyMessage("END OF SEARCH.", "Quillbox 2.20 : Search ...");
    EXPECT_EQ(note.plainText(), "red, red\nand red");
}

TEST_F(MacroSearchLoopTest, StoppingInTheContinueDialogEndsWithoutAWord) {
    ask("red");
    goOnAnswers = {true, false};
    loop.search();
    EXPECT_EQ(selection.start, 5);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(focused, 1);
}

TEST_F(MacroSearchLoopTest, NothingFoundIsFruitless) {
    ask("blue", "green");
    loop.search();
    expectOnlyMessage("FRUITLESS SEARCH.", "Quillbox 2.20 : Search ...");
    told.clear();
    ask("blue", "green");
    loop.replace();
    expectOnlyMessage("FRUITLESS SEARCH.", "Quillbox 2.20 : Search/Replace ...");
    EXPECT_EQ(note.plainText(), "red, red\nand red");
    EXPECT_TRUE(shownAt.isEmpty());
    EXPECT_EQ(confirmations, 0);
}

TEST_F(MacroSearchLoopTest, NothingAskedSearchesNothing) {
    loop.search();
    loop.replace();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(selection.selections, 0);
    EXPECT_FALSE(note.isModified());
}

// Each pass of the replace goes to the end of the text; a reply that stops ends the whole
// operation, and the end is told in every case.
TEST_F(MacroSearchLoopTest, EachConfirmationReplyDecidesTheReplacement) {
    struct Case {
        const char* name;
        qint16 reply;
        int asked;
        const char* text;
    };
    const Case cases[] = {
        {"YES replaces and goes on", NoteSearchSession::ReplaceAndGoOn, 3, "blue, blue\nand blue"},
        {"NO moves on", NoteSearchSession::SkipAndGoOn, 3, "red, red\nand red"},
        {"ONE replaces one and ends", NoteSearchSession::ReplaceAndStop, 1, "blue, red\nand red"},
        {"ALL replaces the rest", NoteSearchSession::ReplaceAllTheRest, 1, "blue, blue\nand blue"},
        {"CANCEL ends at once", NoteSearchSession::Stop, 1, "red, red\nand red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        note.setFileBytes("red, red\nand red");
        told.clear();
        confirmations = 0;
        replies = QList<qint16>(5, c.reply);
        ask("red", "blue");
        loop.replace();
        EXPECT_EQ(note.plainText(), c.text);
        EXPECT_EQ(confirmations, c.asked);
        expectOnlyMessage("END OF SEARCH.", "Quillbox 2.20 : Search/Replace ...");
    }
}

} // namespace
} // namespace qb::test
