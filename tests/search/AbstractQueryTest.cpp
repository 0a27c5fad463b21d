/*
 * Checks how typed text becomes the condition of a query on THEMES: it is cut at the slashes into
 * six terms, and each term becomes one Like clause. The last test covers which characters may be
 * typed.
 */
#include "search/AbstractQuery.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

// Patterns go in as given, so the caller writes the asterisks and doubles the quotes.
QString clauses(const QStringList& patterns) {
    QStringList all;
    for (const QString& p : patterns) {
        all << "(Commentaires Like '" + p + "')";
    }
    return all.join(" And ");
}

TEST(AbstractQuery, TheTextIsCutIntoSixTermsAtTheSlashes) {
    // Empty terms keep their place, blanks are kept, and what follows the sixth term is dropped,
    // as "g" is.
    const struct {
        const char* typed;
        AbstractQuery::Terms terms;
    } cases[] = {
        {"car/red", {"car", "red", "", "", "", ""}},
        {"a/b/c/d/e/f/g", {"a", "b", "c", "d", "e", "f"}},
        {"", {"", "", "", "", "", ""}},
        {"/red", {"", "red", "", "", "", ""}},
        {"red car//fast ", {"red car", "", "fast ", "", "", ""}},
        {"a/", {"a", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(AbstractQuery(c.typed).terms(), c.terms);
    }
}

TEST(AbstractQuery, TheRecordQueryCarriesAllSixClauses) {
    const AbstractQuery query("car/red");
    const QString condition = clauses({"*car*", "*red*", "**", "**", "**", "**"});
    EXPECT_EQ(query.recordSource(), "Select * from THEMES where " + condition);
}

TEST(AbstractQuery, AQuoteInATermIsDoubledSoItCannotEndThePattern) {
    EXPECT_EQ(AbstractQuery("it's/'").condition(),
              clauses({"*it''s*", "*''*", "**", "**", "**", "**"}));
}

TEST(AbstractQuery, TheBoxTakesWordingCharactersAndTheSlash) {
    for (QChar c : QString::fromUtf8("aZ09 /éÀÿ")) {
        EXPECT_TRUE(AbstractQuery::acceptsCharacter(c)) << int(c.unicode());
    }
    // × and ÷ lie among the accented letters in Unicode, so a plain range check would let them in.
    for (QChar c : QString::fromUtf8("'\"*?#[]!%_×÷,;:\\")) {
        EXPECT_FALSE(AbstractQuery::acceptsCharacter(c)) << int(c.unicode());
    }
}

} // namespace
} // namespace qb::test
