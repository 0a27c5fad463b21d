#include "search/NoteSearchKeys.h"
#include "platform/text/NoteDocument.h"
#include "tests/search/DocumentSelection.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace qb::test {
namespace {

constexpr char threeAlphas[] = "alpha beta alpha gamma alpha";

// The search keys over a note of three "alpha", with no window: the dialog's answers are given
// beforehand, and what the status line is told is kept.
class NoteSearchKeysTest : public testing::Test {
protected:
    using State = NoteSearchKeys::State;

    void SetUp() override { show(threeAlphas); }

    // Another note shown, its caret at the start.
    void show(const QByteArray& bytes) {
        note.setFileBytes(bytes);
        selection.caretAt(0);
        keys.reset();
    }
    // The user's next answer in the dialog: the texts typed, then Search. The reply option is
    // left as it was unless given.
    void answer(const QString& search, const QString& replacement = {},
                std::optional<SearchRequest::ReplyMode> reply = {}) {
        SearchRequest next = request;
        next.searchText = search;
        next.replacementText = replacement;
        if (reply) {
            next.replyMode = *reply;
        }
        nextAnswer = next;
    }
    QString barre() const { return said.isEmpty() ? QString() : said.last(); }
    QString text() const { return note.plainText(); }

    NoteDocument note;
    DocumentSelection selection{note};
    // What the dialog leaves, as it keeps it between two openings.
    SearchRequest request;
    std::optional<SearchRequest> nextAnswer;
    int asked = 0;
    QStringList said;
    int focused = 0;
    NoteSearchKeys keys{note,
                        selection,
                        {[this](SearchRequest::Mode mode) -> const SearchRequest* {
                             ++asked;
                             request.mode = mode;
                             if (!nextAnswer) {
                                 return nullptr;
                             }
                             request = *std::exchange(nextAnswer, std::nullopt);
                             request.mode = mode;
                             return &request;
                         },
                         [this](const QString& message) { said << message; },
                         [this] { ++focused; }}};
};

TEST_F(NoteSearchKeysTest, SuccessivelyReplacesOneOccurrenceForEachKey) {
    answer("alpha", "omega", SearchRequest::Successively);
    keys.keyDown(Qt::Key_F8);
    EXPECT_EQ(text(), "omega beta alpha gamma alpha");
    EXPECT_EQ(barre(), "F8 : Continue | F5 : Cancel");
    EXPECT_EQ(keys.state(), State::Continuing);
    keys.keyDown(Qt::Key_F8);
    EXPECT_EQ(text(), "omega beta omega gamma alpha");
    keys.keyDown(Qt::Key_F12); // the search key continues a replace
    EXPECT_EQ(text(), "omega beta omega gamma omega");
    EXPECT_EQ(barre(), "F8 : Continue | F5 : Cancel");
    keys.keyDown(Qt::Key_F8);
    EXPECT_EQ(barre(), "End of search.");
    EXPECT_EQ(keys.state(), State::Idle);
    EXPECT_TRUE(note.isModified());
    EXPECT_EQ(asked, 1);
}

TEST_F(NoteSearchKeysTest, AllSubstituteReplacesEverythingAtOnceAndSaysNothing) {
    answer("ALPHA", "omega", SearchRequest::AllSubstitute);
    keys.keyDown(Qt::Key_F8);
    EXPECT_EQ(text(), "omega beta omega gamma omega");
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(keys.state(), State::Idle);
    selection.caretAt(0);
    answer("beta", "b");
    keys.keyDown(Qt::Key_F8); // nothing to continue: the dialog again
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(text(), "omega b omega gamma omega");
}

// A replacement that holds the searched text must not be searched again.
TEST_F(NoteSearchKeysTest, AReplacementHoldingTheSearchedTextEnds) {
    show("a b a c a");
    answer("a", "aa", SearchRequest::AllSubstitute);
    keys.keyDown(Qt::Key_F8);
    EXPECT_EQ(text(), "aa b aa c aa");

    show("a b a c a");
    answer("a", "aa", SearchRequest::Successively);
    keys.keyDown(Qt::Key_F8);
    for (const char* after : {"aa b aa c a", "aa b aa c aa"}) {
        keys.keyDown(Qt::Key_F8);
        EXPECT_EQ(text(), after);
        EXPECT_EQ(barre(), "F8 : Continue | F5 : Cancel");
    }
    keys.keyDown(Qt::Key_F8);
    EXPECT_EQ(barre(), "End of search.");
    EXPECT_EQ(text(), "aa b aa c aa");
}

TEST_F(NoteSearchKeysTest, EitherCancelKeyEndsEitherOperation) {
    const struct {
        Qt::Key start;
        Qt::Key cancel;
    } cases[] = {{Qt::Key_F12, Qt::Key_F9},
                 {Qt::Key_F12, Qt::Key_F5},
                 {Qt::Key_F8, Qt::Key_F9},
                 {Qt::Key_F8, Qt::Key_F5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start == Qt::Key_F12 ? "search" : "replace");
        show(threeAlphas);
        answer("alpha", "alpha", SearchRequest::Successively);
        keys.keyDown(c.start);
        keys.keyDown(c.cancel);
        EXPECT_EQ(barre(), "Search cancelled.");
        EXPECT_EQ(keys.state(), State::Idle);
        said.clear();
        keys.keyDown(c.cancel); // idle: the key is the editor's
        EXPECT_TRUE(said.isEmpty());
    }
}

TEST_F(NoteSearchKeysTest, NothingFoundAtTheStartSaysSoAndStaysIdle) {
    for (Qt::Key k : {Qt::Key_F12, Qt::Key_F8}) {
        answer("zeta", "z");
        keys.keyDown(k);
        EXPECT_EQ(barre(), "FRUITLESS SEARCH.");
        EXPECT_EQ(keys.state(), State::Idle);
        EXPECT_EQ(text(), threeAlphas);
    }
    EXPECT_EQ(focused, 0);
    EXPECT_FALSE(note.isModified());
}

// Another note shown while an operation was open: the keys ask anew, and a search given nothing
// to look for leaves everything as it was.
TEST_F(NoteSearchKeysTest, ANoteShownOrACancelledDialogLeavesNothingToContinue) {
    answer("alpha");
    keys.keyDown(Qt::Key_F12);
    ASSERT_EQ(keys.state(), State::Continuing);
    show("one alpha");
    said.clear();
    keys.keyDown(Qt::Key_F12);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(keys.state(), State::Idle);
    EXPECT_EQ(selection.selections, 1);
}

} // namespace
} // namespace qb::test
