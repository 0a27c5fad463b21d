#pragma once

#include "app/Feuille.h"
#include "app/Tips.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "tests/support/ProgramFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace qb::test {

// The whole program on a folder of three themes, listed out of order; Cherry has a vocal
// comment. The themes room alone is tested on its rig (tests/themes/ThemeFixture.h).
class ThemeProgramFixture : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "3");
        data.writeThemeFolder("notes", {{"Cherry", "red fruit, stone", 3, "cherry note"},
                                        {"Apple", "green or red fruit", 1, "apple note"},
                                        {"Banana", {}, 2, "banana note"}});
        data.write("nt3.wav", "RIFF");
        ASSERT_TRUE(start());
    }

    void typeWording(const QString& text) {
        window().Liste->editField()->clear();
        QTest::keyClicks(window().Liste->editField(), text);
    }
    void enter(const QString& text) {
        typeWording(text);
        QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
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
