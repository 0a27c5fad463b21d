#include "platform/text/TextSearch.h"

#include <gtest/gtest.h>

namespace qb::textsearch {
namespace {

TEST(TextSearch, FindComparesLettersWithoutCaseAndKeepsAccentsAndLineEnds) {
    const QString text = QString::fromUtf8("Été à la plage\nl'été, ÉTÉ; étés\nfin");
    struct Case {
        const char* what;
        qsizetype from;
        bool wholeWord;
        qsizetype found;
    };
    const Case cases[] = {
        {"été", 0, false, 0},       // capitals and small letters alike
        {"ETE", 0, false, -1},      // an accent is a letter of its own
        {"été", 1, false, 17},      // from a position, never before it
        {"été", 1, true, 17},       // "l'été": an apostrophe ends a word
        {"été", 18, true, 22},      // "étés" is not the whole word "été"
        {"été", 23, true, -1},      //
        {"été", 23, false, 27},     // but holds it
        {"plage\nl", 0, false, -1}, // never across a line end
        {"", 0, false, -1},         // nothing to look for
        {"fin", 32, false, 32},     // the very end
        {"fin", 33, false, -1},     //
        {"à la", 0, true, 4},       // blanks inside the searched text
        {"plage", -1, false, -1},   // a position before the text
        {"fin", 100, false, -1},    // a position past the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.what << " from " << c.from << " whole " << c.wholeWord);
        const Match match = find(text, QString::fromUtf8(c.what), c.from, c.wholeWord);
        EXPECT_EQ(match.start, c.found);
        if (match.found()) {
            EXPECT_EQ(match.end - match.start, QString::fromUtf8(c.what).size());
        }
    }
}

TEST(TextSearch, ReplaceAllGoesOnAfterEachReplacementInOnePass) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        qsizetype from;
        bool wholeWord;
        const char* after;
        int count;
    };
    const Case cases[] = {
        {"a banana", "a", "aa", 0, false, "aa baanaanaa", 4},
        {"a banana", "a", "aa", 4, false, "a banaanaa", 2},
        {"cat catalog cat", "cat", "dog", 0, true, "dog catalog dog", 2},
        {"Cat CAT cat", "cat", "x", 0, false, "x x x", 3},
        {"aaa", "aa", "b", 0, false, "ba", 1},
        {"one\ntwo one", "one", "", 0, false, "\ntwo ", 2},
        {"nothing here", "zz", "y", 0, false, "nothing here", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const Replaced r = replaceAll(text, QString::fromUtf8(c.what), QString::fromUtf8(c.with),
                                      c.from, c.wholeWord);
        EXPECT_EQ(r.count, c.count);
        if (r.count == 0) {
            continue;
        }
        // Only the stretch from the first occurrence to the end of the last is given back.
        QString after = text;
        after.replace(r.within.start, r.within.end - r.within.start, r.span);
        EXPECT_EQ(after, QString::fromUtf8(c.after));
        EXPECT_EQ(r.span.mid(r.last.start, r.last.end - r.last.start), QString::fromUtf8(c.with));
        EXPECT_EQ(r.last.end, r.span.size());
    }
}

} // namespace
} // namespace qb::textsearch
