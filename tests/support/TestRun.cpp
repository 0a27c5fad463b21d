#include "tests/support/TestRun.h"

#include <QApplication>
#include <gmock/gmock.h>

// The resource initialiser must be named outside every namespace.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace qb::test {

int runTestProgram(int argc, char** argv, const std::function<std::optional<int>()>& child) {
    initResources();
    // Test programs are also run to list their cases while building, where no display exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (child) {
        if (const std::optional<int> code = child()) {
            return *code;
        }
    }
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace qb::test
