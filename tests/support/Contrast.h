#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace qb::test {

// The contrast ratio of two colours, from their relative luminance (WCAG 2).
double contrast(const QColor& a, const QColor& b);

// Every enabled caption shown in the window (labels, buttons, panels, frames, drop-down boxes)
// measured on a picture of the window at the pixel ratio given: its text pixels are those that
// change when its text colours are changed, its background the commonest colour between them
// that does not. Returns those below the ratio, each with its measure; and, as faults too, any
// caption whose text could not be found in the picture.
QStringList captionsBelow(QWidget& window, double ratio, qreal pixelRatio);

} // namespace qb::test
