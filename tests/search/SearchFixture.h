#pragma once

#include "app/Feuille.h"
#include "platform/clock/Timer.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "tests/support/ProgramFixture.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace qb::test {

// A folder of seven themes, their abstracts made for searching: "red" is in five of them, "car"
// in three, Banana has no abstract at all and Date an empty one.
class SearchFixture : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "7");
        data.writeThemeFolder(
            "notes", {{"Apple", "green or red fruit, sweet", 1, "apple note"},
                      {"Banana", {}, 2, "banana note"},
                      {"Cherry", "red fruit, stone", 3, "cherry note"},
                      {"Date", "", 4, "date note"},
                      {"Engine", "red car, fast", 5, "engine note"},
                      {"Fig", "RED CAR in the garage", 6, "fig note"},
                      {"Grape", QString::fromUtf8("vin rouge, Éclat red, car"), 7, "grape note"}});
        ASSERT_TRUE(start());
        QApplication::setActiveWindow(&window());
    }

    QLineEdit& sql() { return *window().SQL; }
    // Types the query as the user would and presses Enter.
    void search(const QString& typed) {
        sql().clear();
        QTest::keyClicks(&sql(), typed);
        QTest::keyClick(&sql(), Qt::Key_Return);
    }
    QString recordSource() { return program().store().lastSearch(); }
    EditorControl& editor() { return *window().Editor; }
};

} // namespace qb::test
