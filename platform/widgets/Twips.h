#pragma once

#include <QPoint>
#include <QRect>

namespace qb::twips {

// Window geometry is kept in twips, as designed; the screen has 15 twips to the pixel.
inline constexpr int perPixel = 15;

constexpr int toPx(int twips) {
    return twips / perPixel;
}
constexpr int fromPx(int px) {
    return px * perPixel;
}

inline QRect rect(int left, int top, int width, int height) {
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}
inline QPoint point(int x, int y) {
    return QPoint(toPx(x), toPx(y));
}

} // namespace qb::twips
