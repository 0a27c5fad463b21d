#pragma once

#include "app/Feuille.h"
#include "app/Tips.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ThemeInput.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>

namespace qb::test {

// The whole program on a folder of three themes, listed out of order; Cherry has a vocal
// comment. The themes room alone is tested on its rig (tests/themes/ThemeFixture.h).
class ThemeProgramFixture : public ProgramFixture {
protected:
    void SetUp() override {
        writeThreeThemes(data);
        ASSERT_TRUE(start());
    }

    void typeWording(const QString& text) { qb::test::typeWording(*window().Liste, text); }
    void enter(const QString& text) { enterWording(*window().Liste, text); }
    void leave(QWidget* w) { qb::test::leave(w); }
    void press(QWidget* on, Qt::MouseButton button) { qb::test::press(on, button); }
    QString listFile() const { return QString::fromUtf8(data.read("notes.dat")); }
};

} // namespace qb::test
