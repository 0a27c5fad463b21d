#include "platform/storage/LikePattern.h"

#include "platform/storage/CaseFold.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qb {

namespace {

bool appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        return false;
    }
    return true;
}

constexpr unsigned char latin1Lead = 0xC3;

// A text's byte as it compares with the folded needle: A to Z, and a Latin-1 capital, which is the
// lead byte 0xC3 followed by a byte 32 below that of its small letter (0x80 to 0x9E, but 0x97,
// the multiplication sign). Folding keeps every byte in its place.
inline unsigned char foldedByte(unsigned char c, unsigned char before) {
    if (static_cast<unsigned char>(c - 'A') < 26) {
        return static_cast<unsigned char>(c + 32);
    }
    if (before == latin1Lead && c >= 0x80 && c <= 0x9E && c != 0x97) {
        return static_cast<unsigned char>(c + 32);
    }
    return c;
}

// The byte that folds to small, if there is one besides small itself.
char capitalOf(unsigned char small) {
    if ((small >= 'a' && small <= 'z') || (small >= 0xA0 && small <= 0xBE && small != 0xB7)) {
        return static_cast<char>(small - 32);
    }
    return static_cast<char>(small);
}

// The first byte in [from, end), or nothing.
const char* find(const char* from, const char* end, char byte) {
    return from >= end ? nullptr
                       : static_cast<const char*>(std::memchr(from, byte, std::size_t(end - from)));
}

} // namespace

LikePattern::LikePattern(const QString& pattern) {
    parse(pattern.toUtf8().toStdString());
}

LikePattern LikePattern::fromUtf8(std::string_view pattern, char32_t escape) {
    LikePattern result;
    result.escape_ = escape;
    result.parse(pattern);
    return result;
}

void LikePattern::parse(std::string_view pattern) {
    std::size_t at = 0;
    auto next = [&] {
        std::size_t length = 0;
        const char32_t c = CaseFold::decode(pattern, at, length);
        at += length;
        return c;
    };
    auto literal = [&](char32_t c) { tokens_.emplace_back(Kind::Literal, CaseFold::lower(c)); };
    while (at < pattern.size()) {
        const char32_t c = next();
        if (escape_ != 0 && c == escape_ && at < pattern.size()) {
            literal(next());
            continue;
        }
        switch (c) {
        case U'*':
            // A run of stars means no more than one star and only slows the matcher down.
            if (tokens_.empty() || tokens_.back().kind != Kind::Star) {
                tokens_.emplace_back(Kind::Star);
            }
            break;
        case U'?':
            tokens_.emplace_back(Kind::AnyOne);
            break;
        case U'#':
            tokens_.emplace_back(Kind::Digit);
            break;
        case U'[': {
            const std::size_t afterBracket = at;
            Token set(Kind::Set);
            if (at < pattern.size() && pattern[at] == '!') {
                set.negated = true;
                ++at;
            }
            bool closed = false;
            while (at < pattern.size()) {
                const char32_t first = next();
                if (first == U']') {
                    closed = true;
                    break;
                }
                char32_t last = first;
                if (at + 1 < pattern.size() && pattern[at] == '-' && pattern[at + 1] != ']') {
                    ++at;
                    last = next();
                }
                set.ranges.emplace_back(first, last);
            }
            if (closed) {
                tokens_.push_back(std::move(set));
            } else {
                at = afterBracket;
                literal(U'[');
            }
            break;
        }
        default:
            literal(c);
        }
    }

    if (tokens_.empty() || tokens_.front().kind != Kind::Star ||
        tokens_.back().kind != Kind::Star) {
        return;
    }
    for (std::size_t i = 1; i + 1 < tokens_.size(); ++i) {
        if (tokens_[i].kind != Kind::Literal || !appendUtf8(needle_, tokens_[i].letter)) {
            needle_.clear();
            return;
        }
    }
    substring_ = true;
    if (!needle_.empty()) {
        firstSmall_ = needle_.front();
        firstCapital_ = capitalOf(static_cast<unsigned char>(firstSmall_));
    }
}

bool LikePattern::matches(const QString& text) const {
    return matchesUtf8(text.toStdString());
}

bool LikePattern::matchesUtf8(std::string_view text) const {
    return substring_ ? containsFolded(text) : matchesGeneral(text);
}

// The text is not folded as a whole: every abstract of a folder is searched, mostly in vain. The
// places where the needle's first letter stands, in either case, are found by memchr, and only
// there is the text compared, folded byte by byte.
bool LikePattern::containsFolded(std::string_view text) const {
    if (needle_.empty()) {
        return true;
    }
    if (needle_.size() > text.size()) {
        return false;
    }
    const char* const begin = text.data();
    // Where the needle may start: not so late that it would run past the end.
    const char* const end = begin + (text.size() - needle_.size()) + 1;
    const bool twoCases = firstCapital_ != firstSmall_;
    // Capitals are rarer: they are looked for only before the small letter found next.
    const char* small = find(begin, end, firstSmall_);
    const char* capitalsFrom = begin;
    for (;;) {
        const char* capital =
            twoCases ? find(capitalsFrom, small != nullptr ? small : end, firstCapital_) : nullptr;
        const char* at = capital != nullptr ? capital : small;
        if (at == nullptr) {
            return false;
        }
        if (equalsFoldedAt(text, std::size_t(at - begin))) {
            return true;
        }
        capitalsFrom = at + 1;
        if (at == small) {
            small = find(at + 1, end, firstSmall_);
        }
    }
}

bool LikePattern::equalsFoldedAt(std::string_view text, std::size_t at) const {
    unsigned char before = at > 0 ? static_cast<unsigned char>(text[at - 1]) : 0;
    for (std::size_t i = 0; i < needle_.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (foldedByte(c, before) != static_cast<unsigned char>(needle_[i])) {
            return false;
        }
        before = c;
    }
    return true;
}

bool LikePattern::matchesToken(const Token& token, char32_t c) {
    switch (token.kind) {
    case Kind::Literal:
        return CaseFold::lower(c) == token.letter;
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Kind::Set: {
        auto inSet = [&token](char32_t x) {
            return std::any_of(token.ranges.begin(), token.ranges.end(),
                               [x](const auto& r) { return x >= r.first && x <= r.second; });
        };
        const bool found = inSet(c) || inSet(CaseFold::lower(c)) || inSet(CaseFold::upper(c));
        return found != token.negated;
    }
    case Kind::Star:
        break;
    }
    return false;
}

// Every token but the star takes exactly one character, so on a mismatch it is enough to let the
// last star seen swallow one more character and try again from there.
bool LikePattern::matchesGeneral(std::string_view text) const {
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t at = 0;
    std::size_t token = 0;
    std::size_t star = none;
    std::size_t starAt = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        const char32_t c = CaseFold::decode(text, at, length);
        if (token < tokens_.size() && tokens_[token].kind == Kind::Star) {
            star = token++;
            starAt = at;
        } else if (token < tokens_.size() && matchesToken(tokens_[token], c)) {
            at += length;
            ++token;
        } else if (star != none) {
            token = star + 1;
            CaseFold::decode(text, starAt, length);
            starAt += length;
            at = starAt;
        } else {
            return false;
        }
    }
    while (token < tokens_.size() && tokens_[token].kind == Kind::Star) {
        ++token;
    }
    return token == tokens_.size();
}

} // namespace qb
