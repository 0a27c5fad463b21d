#pragma once

#include <QStringList>

class QWidget;

namespace qb::test {

// What is wrong with the layout of a window built by form::Form: a control outside the window or
// outside the frame or panel it lies in, or two controls over each other. Controls may overlap
// the frame or panel that holds them, a control marked as an underlay (a backdrop, a toolbar
// band), and the one pixel that two controls designed edge to edge share. Empty when sound.
QStringList layoutFaults(QWidget& window);

// The controls of a window, and every part of them a user reaches (whatever takes the keyboard, a
// button, a list), for which a screen reader finds no name. Empty when every one is named.
QStringList unnamedControls(QWidget& window);

// What a screen reader, walking the window as the accessibility bus does, hears otherwise than
// it is shown: a label, a panel, a frame's caption, a worded button, a menu or menu item whose
// name is not its text, and a window announced as anything but a window or a dialog. A button
// showing one sign ("<", "S") may be named for what it does. Empty when all is heard as shown.
QStringList unheardTexts(QWidget& window);

} // namespace qb::test
