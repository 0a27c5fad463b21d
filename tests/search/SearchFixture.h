#pragma once

#include "platform/clock/Timer.h"
#include "platform/text/NoteDocument.h"
#include "tests/support/RoomTest.h"
#include "tests/support/SearchRig.h"
#include "themes/CurrentTheme.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"

#include <QApplication>
#include <QTest>

namespace qb::test {

// A folder of seven themes, their abstracts made for searching: "red" is in five of them, "car"
// in three, Banana has no abstract at all and Date an empty one.
class SearchFixture : public RoomTest<SearchRig> {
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
        ASSERT_TRUE(rig.start());
        QApplication::setActiveWindow(&rig.window);
    }

    QLineEdit& sql() { return *rig.SQL; }
    // Types the query as the user would and presses Enter.
    void search(const QString& typed) {
        sql().clear();
        QTest::keyClicks(&sql(), typed);
        QTest::keyClick(&sql(), Qt::Key_Return);
    }
    QString recordSource() { return rig.store.lastSearch(); }
    EditorControl& editor() { return *rig.Editor; }
};

} // namespace qb::test
