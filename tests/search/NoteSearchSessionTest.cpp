/*
 * Runs a search session on a note held in memory and checks the counts it returns, the occurrence
 * it leaves selected and the text that results. A test loads the note, gives the session its texts
 * and options singly or through a request, then calls find, replace or continueLast. The session
 * works on the note and reports what it met through the DocumentSelection, whose caret is also
 * where a search begins unless it starts over. Replacing asks for a reply only where a Confirmer
 * has been installed.
 */
#include "search/NoteSearchSession.h"
#include "platform/text/NoteDocument.h"
#include "search/SearchRequest.h"
#include "tests/search/DocumentSelection.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::DocumentSelection;

// A note and its search, with no window: the text is set as a file read from disk gives it.
class NoteSearchSessionTest : public testing::Test {
protected:
    // The caret goes back to 0 after loading, so a position left by an earlier text in the same
    // test cannot carry over.
    void setText(const QByteArray& bytes) {
        note.setFileBytes(bytes);
        selection.caretAt(0);
    }

    // Declared first because the two members below are constructed from it, and members are
    // initialised in declaration order.
    NoteDocument note;
    DocumentSelection selection{note};
    NoteSearchSession search{note, selection};
};

TEST_F(NoteSearchSessionTest, FindSelectsTheFirstOccurrenceFromTheStartOrFromTheCaret) {
    setText("Cat and dog\nthe cat");
    search.setFindText("cat");
    selection.caretAt(5);

    // The caret at 5 is already past "Cat", so a result at 0 shows that the caret is ignored and
    // letter case too.
    search.setFromStart(true);
    EXPECT_EQ(search.find(), 1);
    EXPECT_EQ(search.result(), 1);
    EXPECT_EQ(selection.start, 0);
    EXPECT_EQ(selection.selectedText(), "Cat");

    selection.caretAt(5);
    search.setFromStart(false);
    EXPECT_EQ(search.find(), 1);
    EXPECT_EQ(selection.start, 16);

    // A search that finds nothing leaves the last selection standing.
    search.setFindText("bird");
    EXPECT_EQ(search.find(), 0);
    EXPECT_EQ(search.result(), 0);
    EXPECT_EQ(selection.selectedText(), "cat");
}

TEST_F(NoteSearchSessionTest, WholeWordsSkipTheSearchedTextInsideLongerWords) {
    // The apostrophe ends a word, so the "cat" of "cat's" at 12 counts as whole; the one at 3,
    // after "con", does not.
    setText("concatenate cat's cat");
    search.setFindText("cat");
    search.setFromStart(true);
    search.setWholeWord(true);
    search.find();
    EXPECT_EQ(selection.start, 12);
    search.setWholeWord(false);
    search.find();
    EXPECT_EQ(selection.start, 3);

    setText("concatenate");
    search.setWholeWord(true);
    EXPECT_EQ(search.find(), 0);
}

TEST_F(NoteSearchSessionTest, ContinueFindsTheNextOccurrencesAndDoesNotStartOver) {
    setText("x1 x2 x3");
    // With no earlier search to repeat, continuing returns 0 and selects nothing.
    EXPECT_EQ(search.continueLast(), 0);
    EXPECT_EQ(selection.selections, 0);

    search.setFindText("x");
    search.setFromStart(true);
    search.find();
    QList<qsizetype> found{selection.start};
    // From-start is still set here but must apply to the first search only: otherwise each
    // continuation would find 0 again and this loop would not end.
    while (search.continueLast() != 0) {
        found << selection.start;
    }
    EXPECT_EQ(found, QList<qsizetype>({0, 3, 6}));
    EXPECT_EQ(search.result(), 0);
}

// The dialog's request gives the texts and options; a search request leaves the replacement the
// last replace was given.
TEST_F(NoteSearchSessionTest, ARequestGivesTheTextsAndOptionsOfTheSearch) {
    setText("alpha beta alpha");
    SearchRequest asked;
    asked.mode = SearchRequest::Replace;
    asked.searchText = "ALPHA";
    asked.replacementText = "omega";
    asked.startOption = 1;
    search.take(asked);
    // The caret stands past the first "alpha", yet both are replaced because startOption 1 starts
    // from the beginning.
    selection.caretAt(8);
    EXPECT_EQ(search.replace(), 2);
    EXPECT_EQ(note.plainText(), "omega beta omega");

    asked.mode = SearchRequest::Search;
    asked.searchText = "beta";
    asked.replacementText = "ignored";
    asked.startOption = 0;
    search.take(asked);
    selection.caretAt(0);
    EXPECT_EQ(search.find(), 1);
    EXPECT_EQ(selection.start, 6);
    // Starting over puts the "beta" just found within reach of the replace, which writes "omega"
    // and not "ignored".
    search.setFromStart(true);
    EXPECT_EQ(search.replace(), 1);
    EXPECT_EQ(note.plainText(), "omega omega omega");

    asked.wholeWord = true;
    asked.searchText = "omeg";
    search.take(asked);
    EXPECT_EQ(search.find(), 0);
}

// Answers each confirmation with the next reply and notes what was selected when it was asked.
struct Confirmer {
    // The callback keeps this object's address and a reference to the selection, so both must
    // outlive every call that may ask.
    Confirmer(NoteSearchSession& search, const DocumentSelection& selection, QList<qint16> answers)
        : replies(std::move(answers)) {
        search.setReplaceConfirmation([this, &selection]() -> qint16 {
            shown << selection.selectedText() + "@" + QString::number(selection.start);
            // The current question is already in shown, hence the index of size minus one. Once
            // the replies run out the answer is Stop, so an unexpected extra question ends the
            // operation and shows up in the count.
            return this->replies.value(shown.size() - 1, NoteSearchSession::Stop);
        });
    }
    QList<qint16> replies;
    QStringList shown;
};

TEST_F(NoteSearchSessionTest, ReplaceFollowsTheRepliesToEachConfirmation) {
    // As the rows show, 1 replaces and goes on, 2 skips, 3 replaces and stops, 4 replaces this one
    // and the rest unasked, 0 stops without replacing. The found count includes occurrences
    // skipped or stopped at: {2, 4} asks twice but finds 3.
    struct Case {
        QList<qint16> replies;
        QString text;
        int asked;
        int found;
    };
    // The replacement holds the searched text, which must not be met again.
    const Case cases[] = {
        {{1, 1, 1}, "a <x> b <x> c <x>", 3, 3},
        {{2, 1, 2}, "a x b <x> c x", 3, 3},
        {{3}, "a <x> b x c x", 1, 1},
        {{2, 4}, "a x b <x> c <x>", 2, 3},
        {{0}, "a x b x c x", 1, 1},
        {{1, 0}, "a <x> b x c x", 2, 2},
        // Anything but a known reply stops as well.
        {{7}, "a x b x c x", 1, 1},
    };
    for (const Case& c : cases) {
        QStringList replies;
        for (const qint16 reply : c.replies) {
            replies << QString::number(reply);
        }
        SCOPED_TRACE("replies " + replies.join(',').toStdString());
        // Each row needs its own note, since the row before has changed the text.
        NoteDocument fresh;
        fresh.setFileBytes("a x b x c x");
        DocumentSelection freshSelection(fresh);
        NoteSearchSession freshSearch(fresh, freshSelection);
        freshSearch.setFindText("x");
        freshSearch.setReplaceText("<x>");
        freshSearch.setFromStart(true);
        const Confirmer confirmer(freshSearch, freshSelection, c.replies);
        EXPECT_EQ(freshSearch.replace(), c.found);
        EXPECT_EQ(fresh.plainText(), c.text);
        // Asserted, because first() below needs a list that is not empty.
        ASSERT_EQ(confirmer.shown.size(), c.asked);
        EXPECT_EQ(confirmer.shown.first(), "x@2");
    }
}

TEST_F(NoteSearchSessionTest, ReplaceFindingNothingAsksNothingAndReportsZero) {
    setText("a x b");
    search.setFindText("y");
    search.setReplaceText("z");
    const Confirmer confirmer(search, selection, {1});
    EXPECT_EQ(search.replace(), 0);
    EXPECT_TRUE(confirmer.shown.isEmpty());
    EXPECT_EQ(note.plainText(), "a x b");
    // Loading the bytes does not mark the note modified, and neither may a replace that changes
    // nothing.
    EXPECT_FALSE(note.isModified());
}

TEST_F(NoteSearchSessionTest, ReplacingOneAtATimeGoesOnWithContinueUntilTheEnd) {
    setText("x x x");
    search.setFindText("x");
    search.setReplaceText("yy");
    search.setFromStart(true);
    // Reply 3 stops after each replacement and continueLast resumes behind it. Each "yy" is one
    // character longer than "x", so the later occurrences move from 2 and 4 to 3 and 6. The fourth
    // reply stays unused, as the last call finds nothing to ask about.
    const Confirmer confirmer(search, selection, {3, 3, 3, 3});
    search.replace();
    EXPECT_EQ(note.plainText(), "yy x x");
    EXPECT_EQ(selection.selectedText(), "yy");
    search.continueLast();
    EXPECT_EQ(search.continueLast(), 1);
    EXPECT_EQ(note.plainText(), "yy yy yy");
    EXPECT_EQ(search.continueLast(), 0);
    EXPECT_EQ(confirmer.shown, QStringList({"x@0", "x@3", "x@6"}));
}

TEST_F(NoteSearchSessionTest, ReplacingWithoutAConfirmationReplacesEveryOccurrence) {
    setText("x x x");
    search.setFindText("x");
    // The replacement contains the searched text, so the search has to resume after what it wrote
    // or it would go on for ever.
    search.setReplaceText("xx");
    search.setFromStart(true);
    EXPECT_EQ(search.replace(), 3);
    EXPECT_EQ(note.plainText(), "xx xx xx");
    EXPECT_EQ(selection.start, 6);
    EXPECT_EQ(selection.selectedText(), "xx");
    EXPECT_TRUE(note.isModified());
}

TEST_F(NoteSearchSessionTest, ReplacingAllTheRestIsUndoneInOneStep) {
    setText("x x x x");
    search.setFindText("x");
    search.setReplaceText("");
    search.setFromStart(true);
    // The first "x" is skipped and the other three are removed together. If each removal were its
    // own undo step, the single undo below would bring back only one.
    const Confirmer confirmer(search, selection, {2, 4});
    search.replace();
    EXPECT_EQ(note.plainText(), "x   ");
    note.undo();
    EXPECT_EQ(note.plainText(), "x x x x");
}

} // namespace
} // namespace qb
