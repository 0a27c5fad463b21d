#pragma once

#include "tests/support/RoomTest.h"
#include "tests/support/ThemeInput.h"
#include "tests/support/ThemeRig.h"

#include <QAbstractItemView>

namespace qb::test {

// The themes room on a folder of three themes, listed out of order; Cherry has a vocal comment.
class ThemeFixture : public RoomTest<ThemeRig> {
protected:
    void SetUp() override {
        writeThreeThemes(data);
        ASSERT_TRUE(rig.start());
    }

    void typeWording(const QString& text) { qb::test::typeWording(*rig.Liste, text); }
    void enter(const QString& text) { enterWording(*rig.Liste, text); }
    void leave(QWidget* w) { qb::test::leave(w); }
    void press(QWidget* on, Qt::MouseButton button) { qb::test::press(on, button); }
    QString listFile() const { return QString::fromUtf8(data.read("notes.dat")); }
};

} // namespace qb::test
