#pragma once

#include "tests/support/RoomTest.h"
#include "tests/support/ThemeRig.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTest>

namespace qb::test {

// A folder of three themes, listed out of order; Cherry has a vocal comment.
class ThemeFixture : public RoomTest<ThemeRig> {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "3");
        data.writeThemeFolder("notes", {{"Cherry", "red fruit, stone", 3, "cherry note"},
                                        {"Apple", "green or red fruit", 1, "apple note"},
                                        {"Banana", {}, 2, "banana note"}});
        data.write("nt3.wav", "RIFF");
        ASSERT_TRUE(rig.start());
    }

    void typeWording(const QString& text) {
        rig.Liste->editField()->clear();
        QTest::keyClicks(rig.Liste->editField(), text);
    }
    void enter(const QString& text) {
        typeWording(text);
        QTest::keyClick(rig.Liste->editField(), Qt::Key_Return);
    }
    void leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &out);
    }
    void press(QWidget* on, Qt::MouseButton button) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), on->mapToGlobal(QPointF(2, 2)),
                      button, button, Qt::NoModifier);
        QApplication::sendEvent(on, &e);
    }
    QString listFile() const { return QString::fromUtf8(data.read("notes.dat")); }
};

} // namespace qb::test
