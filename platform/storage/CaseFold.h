#pragma once

#include <cstddef>
#include <string_view>

namespace qb {

// Letter case and order as the folder database sees them: A to Z and the accented capitals of
// Latin-1 (codes 192 to 222, except 215, the multiplication sign) have a small letter 32 codes
// higher. Accents are kept in equality: "É" equals "é" but not "e". In order, an accented letter
// stands beside its plain one, as a reader looks for it: texts are first ordered by their letters
// with case and accents aside ("æ" and "ß" as the two letters they stand for), and only texts
// that are then alike by their letters with case folded, plain before accented ("ecole" before
// "école" before "ecoles"). Letters outside Latin-1 compare as they are, since a wording is made
// of Latin-1 letters only.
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

    // Orders two texts, UTF-8 or UTF-16, as described above: negative, zero or positive; zero
    // exactly when they are equal with letter case folded.
    static int compare(std::string_view a, std::string_view b);
    static int compare(std::u16string_view a, std::u16string_view b);
    // The first step of that order alone: the letters with case and accents aside.
    static int compareLetters(std::u16string_view a, std::u16string_view b);
    // Whether text begins with prefix by that first step ("Éléphant" begins with "ele").
    static bool beginsWithLetters(std::u16string_view text, std::u16string_view prefix);
};

} // namespace qb
