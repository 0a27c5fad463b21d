#pragma once

#include <QColor>

namespace qb {

// A colour as one number: red + 256 x green + 65536 x blue.
inline qint32 toColorNumber(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

inline QColor fromColorNumber(qint64 n) {
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace qb
