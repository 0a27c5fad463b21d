#include "platform/storage/LikePattern.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

struct LikeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

class LikePatternCases : public testing::TestWithParam<LikeCase> {};

TEST_P(LikePatternCases, MatchesTheWholeText) {
    const LikeCase& c = GetParam();
    EXPECT_EQ(LikePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.text)),
              c.matches)
        << c.pattern << " against " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Wildcards, LikePatternCases,
    testing::Values(
        // The abstract search's *term*, letter case ignored.
        LikeCase{"*car*", "A red Car here", true}, LikeCase{"*CAR*", "oscar", true},
        LikeCase{"*car*", "a cat", false}, LikeCase{"*car*", "ca", false},
        LikeCase{"*two words*", "has TWO WORDS in it", true},
        LikeCase{"*it's*", "so it's done", true},
        // An empty term: any text, the empty one included.
        LikeCase{"**", "", true}, LikeCase{"**", "anything", true}, LikeCase{"*", "", true},
        // Without stars the whole text must match.
        LikeCase{"abc", "ABC", true}, LikeCase{"abc", "abcd", false},
        LikeCase{"abc", "xabc", false},
        // Stars that must give characters back to what follows them.
        LikeCase{"*ab", "aab", true}, LikeCase{"a*b*c", "abcbc", true},
        LikeCase{"a*b*c", "abcb", false}, LikeCase{"*a*b*", "xxaxxbxx", true},
        LikeCase{"*a*b*", "xxbxxaxx", false},
        // One character, one digit.
        LikeCase{"a?c", "abc", true}, LikeCase{"a?c", "ac", false}, LikeCase{"a?c", "aéc", true},
        LikeCase{"A#B", "a5b", true}, LikeCase{"A#B", "axb", false},
        LikeCase{"*##*", "room 42", true},
        // Character lists and ranges.
        LikeCase{"[abc]x", "bx", true}, LikeCase{"[abc]x", "Bx", true},
        LikeCase{"[abc]x", "dx", false}, LikeCase{"[!abc]x", "dx", true},
        LikeCase{"[!abc]x", "Ax", false}, LikeCase{"[a-z]", "Q", true},
        LikeCase{"[a-z]", "5", false}, LikeCase{"[0-9a-f]#", "E7", true},
        LikeCase{"[*]", "*", true}, LikeCase{"[*]", "a", false}, LikeCase{"[?]", "x", false},
        LikeCase{"x[-]", "x-", true},
        // A bracket never closed is an ordinary character.
        LikeCase{"*[", "x[", true}, LikeCase{"[ab", "[ab", true}, LikeCase{"[ab", "a", false},
        // Latin-1 letters fold like A to Z; accents count; 215 and 247 are no letters.
        LikeCase{"*été*", "L'ÉTÉ indien", true}, LikeCase{"*ÉTÉ*", "un été", true},
        LikeCase{"*é*", "e", false}, LikeCase{"*×*", "÷", false}, LikeCase{"*÷*", "×", false},
        LikeCase{"[à-ö]", "Ä", true}, LikeCase{"Ç?", "çA", true},
        LikeCase{"*car*", "un écart", true},
        // Long texts are folded eight bytes at a time: the neighbours of A to Z stay as they are.
        LikeCase{"*@[*", "abcdefg@[", true}, LikeCase{"*`{*", "abcdefg@[", false},
        LikeCase{"*end zé*", "a long text, END ZÉ", true},
        // The first letter of the term is looked for in both cases, and every place where it
        // stands is tried, the one after a false start too.
        LikeCase{"*ab*", "AAB", true}, LikeCase{"*rose*", "RoRRoSe", true},
        LikeCase{"*rose*", "ROS rOs", false}, LikeCase{"*Éa*", "xÉéA", true},
        LikeCase{"*à*", "À", true}, LikeCase{"*ç*", "C", false}, LikeCase{"*ab*", "xxxxa", false},
        LikeCase{"*ab*", "ax Ab", true}, LikeCase{"*ab*", "Ax ab", true},
        LikeCase{"*ab*", "Ax aX", false}));

TEST(LikePattern, EscapeMakesAWildcardAnOrdinaryCharacter) {
    const LikePattern pattern = LikePattern::fromUtf8("*!?", U'!');
    EXPECT_TRUE(pattern.matchesUtf8("why?"));
    EXPECT_FALSE(pattern.matchesUtf8("whyx"));
}

} // namespace
} // namespace qb
