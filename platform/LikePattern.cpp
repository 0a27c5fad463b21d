#include "platform/LikePattern.h"

#include "platform/CaseFold.h"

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

inline unsigned char foldAscii(unsigned char c) {
    return static_cast<unsigned char>(c - 'A') < 26 ? c + 32 : c;
}

// Folding works on the bytes of UTF-8 themselves and keeps their number: a capital A to Z is one
// byte 32 below its small letter, and a Latin-1 capital is the byte 0xC3 followed by a byte 32
// below that of its small letter. Every abstract of a folder is folded on each search, so A to Z
// are folded eight bytes at a time; the Latin-1 capitals, rarer, are found by their lead byte.
void foldUtf8(const unsigned char* text, std::size_t size, unsigned char* out) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highBits = ones * 0x80;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + i, 8);
        // With the high bits cleared no byte carries into the next: a byte's high bit then
        // tells whether it reached 'A', and whether it went past 'Z'.
        const std::uint64_t low = word & ~highBits;
        const std::uint64_t fromA = low + ones * (0x80 - 'A');
        const std::uint64_t pastZ = low + ones * (0x80 - 'Z' - 1);
        const std::uint64_t capitals = fromA & ~pastZ & ~word & highBits;
        word |= capitals >> 2;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < size; ++i) {
        out[i] = foldAscii(text[i]);
    }
    for (const void* lead = std::memchr(text, 0xC3, size); lead != nullptr;) {
        const auto next = std::size_t(static_cast<const unsigned char*>(lead) - text) + 1;
        if (next == size) {
            break;
        }
        const unsigned char c = text[next];
        if (c >= 0x80 && c <= 0x9E && c != 0x97) {
            out[next] = c + 32;
        }
        lead = std::memchr(text + next, 0xC3, size - next);
    }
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
}

bool LikePattern::matches(const QString& text) const {
    return matchesUtf8(text.toStdString());
}

bool LikePattern::matchesUtf8(std::string_view text) const {
    return substring_ ? containsFolded(text) : matchesGeneral(text);
}

bool LikePattern::containsFolded(std::string_view text) const {
    const std::size_t size = needle_.size();
    if (size == 0) {
        return true;
    }
    if (size > text.size()) {
        return false;
    }
    // Abstracts are short; a longer text takes the heap.
    constexpr std::size_t kOnStack = 1024;
    unsigned char onStack[kOnStack];
    std::vector<unsigned char> onHeap;
    unsigned char* folded = onStack;
    if (text.size() > kOnStack) {
        onHeap.resize(text.size());
        folded = onHeap.data();
    }
    foldUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), folded);
    return memmem(folded, text.size(), needle_.data(), size) != nullptr;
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
