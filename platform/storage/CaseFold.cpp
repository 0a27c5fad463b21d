#include "platform/storage/CaseFold.h"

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

int CaseFold::compare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        std::size_t lengthA = 0;
        std::size_t lengthB = 0;
        const char32_t ca = lower(decode(a, i, lengthA));
        const char32_t cb = lower(decode(b, j, lengthB));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        i += lengthA;
        j += lengthB;
    }
    if (i < a.size()) {
        return 1;
    }
    return j < b.size() ? -1 : 0;
}

} // namespace qb
