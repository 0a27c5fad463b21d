#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The fonts and colours the program's controls are designed in.
namespace qb::look {

QFont arial(double points, bool bold);
// Text and background of a control in every state it can be shown in; a disabled control shows
// grey text, so the user sees what is off.
void colour(QWidget* widget, const QColor& fore, const QColor& back);

} // namespace qb::look
