#pragma once

#include <cstddef>
#include <string_view>

namespace qb {

// Letter case as the folder database sees it: A to Z and the accented capitals of Latin-1 (codes
// 192 to 222, except 215, the multiplication sign) have a small letter 32 codes higher. Accents
// are kept: "É" equals "é" but not "e". Letters outside Latin-1 compare as they are, since a
// wording is made of Latin-1 letters only.
struct CaseFold {
    static char32_t lower(char32_t c) {
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            return c + 32;
        }
        return c;
    }
    static char32_t upper(char32_t c) {
        if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
            return c - 32;
        }
        return c;
    }

    // Decodes the character that starts at byte offset at of text and sets length to its size
    // in bytes. A byte that does not start a valid UTF-8 sequence stands for itself, mapped out of
    // the range of characters, so that damaged text still compares, only to itself.
    static char32_t decode(std::string_view text, std::size_t at, std::size_t& length);

    // Orders two UTF-8 texts by their characters with letter case folded: negative, zero or
    // positive.
    static int compare(std::string_view a, std::string_view b);
};

} // namespace qb
