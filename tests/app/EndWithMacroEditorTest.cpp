#include "app/MainProgram.h"
#include "platform/widgets/SystemEnd.h"
#include "tests/app/MacroProgramFixture.h"

#include <csignal>
#include <functional>

namespace qb::test {
namespace {

// The program ends while the macro editor is open with the keyboard in its text: the text loses
// the focus as the windows go, and what it shows must still be alive then.
struct EndCase {
    const char* name;
    std::function<void(MainProgram&, SystemEnd&)> end;
};

class EndWithMacroEditor : public MacroProgramFixture,
                           public ::testing::WithParamInterface<EndCase> {
protected:
    // The program is gone by the end of the test: nothing of it is left to close.
    void TearDown() override { settle(); }
};

TEST_P(EndWithMacroEditor, KeepsTheTypingAndGoesWithoutTouchingWhatIsGone) {
    SystemEnd end;
    program().endWith(end);
    ASSERT_NE(open(), nullptr);
    macro().show();
    macro().activateWindow();
    QApplication::setActiveWindow(&macro());
    typeInMacro("typed ");
    ASSERT_EQ(QApplication::focusWidget(), &meditor());

    GetParam().end(program(), end);
    QCoreApplication::processEvents();
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(data.read("nt1.bnt"), "typed apple note\r\nline 2");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndWithMacroEditor,
    ::testing::Values(EndCase{"Quit", [](MainProgram& p, SystemEnd&) { p.quit(); }},
                      EndCase{"WindowClose",
                              [](MainProgram& p, SystemEnd&) { p.window().close(); }},
                      EndCase{"Terminate", [](MainProgram&, SystemEnd&) { std::raise(SIGTERM); }}),
    [](const auto& endCase) { return std::string(endCase.param.name); });

} // namespace
} // namespace qb::test
