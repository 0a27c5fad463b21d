/*
 * Checks what a second start does to a running program, using a call socket in a temporary
 * directory. listen() ties the calls to the main window, and InstanceCall::call then plays the
 * second start; the effects arrive through events, so the tests wait for them up to five seconds.
 */
#include "app/Feuille.h"
#include "platform/storage/InstanceCall.h"
#include "platform/widgets/WindowForward.h"
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QTest>

namespace qb::test {
namespace {

class SecondStartTest : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "1");
        data.writeThemeFolder("notes", {{"Apple", "fruit", 1, "apple note"}});
    }
    // The running program answers second starts as it does in use.
    void listen() {
        ASSERT_TRUE(calls.listen());
        bringForwardWhenCalled(calls, window());
    }

    // Must stay declared before calls, whose initializer takes its path from here; in reverse
    // order of destruction, calls goes before the directory does.
    QTemporaryDir callDir;
    InstanceCall calls{callDir.filePath("quillbox.call")};
};

TEST_F(SecondStartTest, ASecondStartBringsTheMinimizedWindowBackActive) {
    ASSERT_TRUE(start());
    listen();
    Feuille& w = window();
    w.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMinimized(); }, 5000));

    ASSERT_TRUE(InstanceCall::call(callDir.filePath("quillbox.call")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow(); }, 5000));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &w);
}

// Before the main window is shown, a second start leaves it hidden and brings the splash forward.
TEST_F(SecondStartTest, DuringTheSplashTheSplashComesForward) {
    bool answered = false;
    // The handler runs inside start(), with the main window made but still hidden, so listening
    // has to begin here.
    dialogs.onNext("Salut", [&](QDialog& d) {
        listen();
        ASSERT_TRUE(InstanceCall::call(callDir.filePath("quillbox.call")));
        answered = QTest::qWaitFor([&] { return d.isActiveWindow(); }, 5000);
        EXPECT_FALSE(window().isVisible());
        click(d, "Command3D2");
    });
    ASSERT_TRUE(start());
    EXPECT_TRUE(answered);
}

} // namespace
} // namespace qb::test
