#pragma once

#include <QAccessible>

class QAction;
class QWidget;

namespace qb::accessible {

// Gives a widget the role a screen reader announces for it where Qt's own guess is wrong: a
// top-level window that is a plain widget would be announced as a "filler", our caption bar as a
// pane, a frame with a painted caption as a border. Its name stays Qt's: the accessible name
// when one is set, else what the widget shows.
void setRole(QWidget& widget, QAccessible::Role role);

// Has a screen reader hear an item of a menu bar that only shows a text (a blank spacer, a
// counter) by that role instead of as a command.
void setItemRole(QAction& item, QAccessible::Role role);

// Tells a screen reader that a control's whole text changed, as the change of text it speaks in a
// status bar, beside the change of name Qt tells for a label.
void announceTextChange(QWidget& widget, const QString& before, const QString& after);

// Tells a screen reader that the item of a menu bar or menu now shows another text; Qt tells it
// only of the widgets' own texts.
void announceItemText(QWidget& menu, QAction& item);

} // namespace qb::accessible
