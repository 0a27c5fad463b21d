#include "platform/storage/CaseFold.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace qb {

namespace {

// Where the undecodable bytes go: above every Unicode character.
constexpr char32_t kStrayByte = 0x110000;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

char32_t CaseFold::decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto first = static_cast<unsigned char>(text[at]);
    length = 1;
    if (first < 0x80) {
        return first;
    }
    std::size_t size = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((first & 0xE0) == 0xC0) {
        size = 2;
        value = first & 0x1F;
        smallest = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        size = 3;
        value = first & 0x0F;
        smallest = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        size = 4;
        value = first & 0x07;
        smallest = 0x10000;
    } else {
        return kStrayByte + first;
    }
    if (at + size > text.size()) {
        return kStrayByte + first;
    }
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(next)) {
            return kStrayByte + first;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF) {
        return kStrayByte + first;
    }
    length = size;
    return value;
}

namespace {

// Walks a UTF-8 text character by character.
class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return at_ >= text_.size(); }
    char32_t next() {
        std::size_t length = 0;
        const char32_t c = CaseFold::decode(text_, at_, length);
        at_ += length;
        return c;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Walks a UTF-16 text character by character; a surrogate without its pair stands for itself.
class Utf16Reader {
public:
    explicit Utf16Reader(std::u16string_view text) : text_(text) {}
    bool atEnd() const { return at_ >= text_.size(); }
    char32_t next() {
        const char16_t first = text_[at_++];
        if (first >= 0xD800 && first < 0xDC00 && at_ < text_.size()) {
            const char16_t second = text_[at_];
            if (second >= 0xDC00 && second < 0xE000) {
                ++at_;
                return 0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(second) - 0xDC00);
            }
        }
        return first;
    }

private:
    std::u16string_view text_;
    std::size_t at_ = 0;
};

// The small plain letters a Latin-1 small letter from code 223 on sorts as, from "ß" to "ÿ"; 0
// where the character sorts as itself (the division sign, thorn).
constexpr char latinLetters[33][3] = {"ss", "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e",
                                      "e",  "e", "i", "i", "i", "i", "d", "n",  "o", "o", "o",
                                      "o",  "o", "",  "o", "u", "u", "u", "u",  "y", "",  "y"};

// The characters of a text as the first step of the order sees them: case folded, accents gone.
template <typename Reader> class LetterReader {
public:
    explicit LetterReader(Reader reader) : reader_(reader) {}
    bool atEnd() const { return pending_ == nullptr && reader_.atEnd(); }
    char32_t next() {
        if (pending_ != nullptr) {
            const char32_t c = static_cast<unsigned char>(*pending_);
            pending_ = nullptr;
            return c;
        }
        const char32_t c = CaseFold::lower(reader_.next());
        if (c < 0xDF || c > 0xFF) {
            return c;
        }
        const char* letters = latinLetters[c - 0xDF];
        if (letters[0] == 0) {
            return c;
        }
        if (letters[1] != 0) {
            pending_ = letters + 1;
        }
        return static_cast<unsigned char>(letters[0]);
    }

private:
    Reader reader_;
    const char* pending_ = nullptr;
};

// The characters of a text with only their case folded.
template <typename Reader> class FoldedReader {
public:
    explicit FoldedReader(Reader reader) : reader_(reader) {}
    bool atEnd() const { return reader_.atEnd(); }
    char32_t next() { return CaseFold::lower(reader_.next()); }

private:
    Reader reader_;
};

template <typename A, typename B> int compareWith(A a, B b) {
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t ca = a.next();
        const char32_t cb = b.next();
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (!a.atEnd()) {
        return 1;
    }
    return b.atEnd() ? 0 : -1;
}

template <typename Reader, typename Text> int compareTexts(Text a, Text b) {
    const int letters =
        compareWith(LetterReader<Reader>(Reader(a)), LetterReader<Reader>(Reader(b)));
    return letters != 0
               ? letters
               : compareWith(FoldedReader<Reader>(Reader(a)), FoldedReader<Reader>(Reader(b)));
}

// UTF-8 bytes from 0x80 on belong to characters of several bytes; UTF-16 units below the accented
// capitals are characters that neither step of the order changes, but for A to Z.
constexpr char32_t plainUtf8 = 0x80;
constexpr char32_t plainUtf16 = 0xC0;

// Whether every unit in eight bytes of text is below plainUtf8, or below plainUtf16.
bool allPlain(std::uint64_t bytes, char) {
    return (bytes & 0x8080808080808080ULL) == 0;
}
bool allPlain(std::uint64_t units, char16_t) {
    static_assert(plainUtf16 == 0xC0);
    // Each unit's high byte is zero, and its low byte carries into bit 8 when 0x40 is added only
    // from 0xC0 on.
    return (units & 0xFF00FF00FF00FF00ULL) == 0 &&
           ((units + 0x0040004000400040ULL) & 0x0100010001000100ULL) == 0;
}

// Most wordings are plain letters, digits and blanks, which each stand for one letter of their
// own whatever the step of the order: the first unit that differs with case folded decides, and
// when one text runs out first it is the smaller. Only where a unit from `plain` up (an accented
// or two-letter character, or a part of one) comes before any difference does the full order
// have to read the texts; that is said by giving nothing.
template <typename Unit>
std::optional<int> comparePlain(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b,
                                char32_t plain) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Wordings of a list share long beginnings ("Theme number 1203", "Theme number 1204"): those
    // are passed eight bytes at a time while the bytes are the same and every unit in them is a
    // plain one, as the loop below would pass them unit by unit. A unit from `plain` up is left to
    // that loop even where both texts have it: it may be the start of a character that the end of
    // one of them cuts.
    constexpr std::size_t perWord = sizeof(std::uint64_t) / sizeof(Unit);
    for (; i + perWord <= common; i += perWord) {
        std::uint64_t wordA = 0;
        std::uint64_t wordB = 0;
        std::memcpy(&wordA, a.data() + i, sizeof wordA);
        std::memcpy(&wordB, b.data() + i, sizeof wordB);
        if (wordA != wordB || !allPlain(wordA, Unit{})) {
            break;
        }
    }
    for (; i < common; ++i) {
        const auto ua = char32_t(std::make_unsigned_t<Unit>(a[i]));
        const auto ub = char32_t(std::make_unsigned_t<Unit>(b[i]));
        if (ua == ub && ua < plain) {
            continue;
        }
        if (ua >= plain || ub >= plain) {
            return std::nullopt;
        }
        const char32_t la = CaseFold::lower(ua);
        const char32_t lb = CaseFold::lower(ub);
        if (la != lb) {
            return la < lb ? -1 : 1;
        }
    }
    // Every character, plain or not, stands for at least one letter.
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

int CaseFold::compare(std::string_view a, std::string_view b) {
    if (const std::optional<int> plain = comparePlain(a, b, plainUtf8)) {
        return *plain;
    }
    return compareTexts<Utf8Reader>(a, b);
}

int CaseFold::compare(std::u16string_view a, std::u16string_view b) {
    if (const std::optional<int> plain = comparePlain(a, b, plainUtf16)) {
        return *plain;
    }
    return compareTexts<Utf16Reader>(a, b);
}

int CaseFold::compareLetters(std::u16string_view a, std::u16string_view b) {
    return compareWith(LetterReader<Utf16Reader>(Utf16Reader(a)),
                       LetterReader<Utf16Reader>(Utf16Reader(b)));
}

bool CaseFold::beginsWithLetters(std::u16string_view text, std::u16string_view prefix) {
    LetterReader<Utf16Reader> t{Utf16Reader(text)};
    LetterReader<Utf16Reader> p{Utf16Reader(prefix)};
    while (!p.atEnd()) {
        if (t.atEnd() || t.next() != p.next()) {
            return false;
        }
    }
    return true;
}

} // namespace qb
