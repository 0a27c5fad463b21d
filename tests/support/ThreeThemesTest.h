#pragma once

#include "tests/support/RoomTest.h"
#include "tests/support/ThemeInput.h"

#include <QAbstractItemView>

namespace qb::test {

// A room's rig started on a folder of three themes, listed out of order; Cherry has a vocal
// comment. The rig has the main window's theme list, `Liste`.
template <class Rig> class ThreeThemesTest : public RoomTest<Rig> {
protected:
    void SetUp() override {
        writeThreeThemes(this->data);
        ASSERT_TRUE(this->rig.start());
    }

    void typeWording(const QString& text) { qb::test::typeWording(*this->rig.Liste, text); }
    void enter(const QString& text) { enterWording(*this->rig.Liste, text); }
    void leave(QWidget* w) { qb::test::leave(w); }
    void press(QWidget* on, Qt::MouseButton button) { qb::test::press(on, button); }
    QString listFile() const { return QString::fromUtf8(this->data.read("notes.dat")); }
};

} // namespace qb::test
