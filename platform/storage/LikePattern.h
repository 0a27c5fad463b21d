#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb {

// A pattern of the folder database's Like operator, matched against a whole text:
//   *        any run of characters, the empty run included
//   ?        one character
//   #        one digit 0 to 9
//   [abc]    one of the listed characters; [a-z] a range; [!abc] any character not listed
// Inside brackets every character is itself, so [*] matches an asterisk. A "[" without its "]"
// is an ordinary character. Letters match regardless of case (CaseFold).
//
// The abstract search sends only patterns of the form *term*, over every abstract of a folder;
// they take a substring search instead of the general matcher, and stars alone match every text
// at once.
class LikePattern {
public:
    explicit LikePattern(const QString& pattern);
    // escape, when not 0, makes the pattern character that follows it an ordinary one.
    static LikePattern fromUtf8(std::string_view pattern, char32_t escape = 0);

    bool matches(const QString& text) const;
    bool matchesUtf8(std::string_view text) const;
    // Nothing but stars: whatever the text, it matches.
    bool matchesEveryText() const { return substring_ && needle_.empty(); }

    char32_t escape() const { return escape_; }

private:
    enum class Kind { Star, AnyOne, Digit, Literal, Set };
    struct Token {
        explicit Token(Kind k, char32_t c = 0) : kind(k), letter(c) {}
        Kind kind;
        char32_t letter; // Literal: the character, case folded
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges; // Set
    };

    LikePattern() = default;
    void parse(std::string_view pattern);
    static bool matchesToken(const Token& token, char32_t c);
    bool matchesGeneral(std::string_view text) const;
    bool containsFolded(std::string_view text) const;
    bool equalsFoldedAt(std::string_view text, std::size_t at) const;

    std::vector<Token> tokens_;
    char32_t escape_ = 0;
    // The fast path: set when the pattern is stars, plain characters, stars; the plain part,
    // case folded, in UTF-8 (folding keeps every character's byte length), and the bytes a text
    // may hold where the needle's first byte is: that byte itself, and its capital if it has one.
    bool substring_ = false;
    std::string needle_;
    char firstSmall_ = 0;
    char firstCapital_ = 0;
};

} // namespace qb
