#pragma once

#include <QChar>

namespace qb {

// The characters a wording may hold: digits, letters (accented ones included), space, and the
// Enter and Backspace keys. A comma or a quote would break the theme list file.
inline bool acceptsWordingCharacter(QChar c) {
    const char16_t code = c.unicode();
    if (code == 32 || code == 13 || code == 8) {
        return true;
    }
    if (code < 48 || (code >= 58 && code <= 64) || (code >= 91 && code <= 96) ||
        (code >= 123 && code <= 191) || code == 215 || code == 247 || code > 255) {
        return false;
    }
    return true;
}

} // namespace qb
