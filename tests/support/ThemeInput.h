#pragma once

#include "platform/widgets/SimpleCombo.h"
#include "tests/support/DataDir.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace qb::test {

// A folder of three themes, listed out of order; Cherry has a vocal comment.
inline void writeThreeThemes(const DataDir& data) {
    data.writeRegistry("notes", "3");
    data.writeThemeFolder("notes", {{"Cherry", "red fruit, stone", 3, "cherry note"},
                                    {"Apple", "green or red fruit", 1, "apple note"},
                                    {"Banana", {}, 2, "banana note"}});
    data.write("nt3.wav", "RIFF");
}

// What the user does to the theme controls: type a wording into Liste, and press Enter after it.
inline void typeWording(SimpleCombo& liste, const QString& text) {
    liste.editField()->clear();
    QTest::keyClicks(liste.editField(), text);
}
inline void enterWording(SimpleCombo& liste, const QString& text) {
    typeWording(liste, text);
    QTest::keyClick(liste.editField(), Qt::Key_Return);
}
// The control loses the focus, as when the user clicks elsewhere.
inline void leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(w, &out);
}
inline void press(QWidget* on, Qt::MouseButton button) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), on->mapToGlobal(QPointF(2, 2)), button,
                  button, Qt::NoModifier);
    QApplication::sendEvent(on, &e);
}

} // namespace qb::test
