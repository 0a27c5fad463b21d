#include "tests/support/ChangeRunner.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    // Test programs are also run to list their cases while building, where no display exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The kill test starts its own program again as the child it kills.
    if (qEnvironmentVariableIsSet(qb::test::changeRunnerDirVariable)) {
        return qb::test::runChangesUntilKilled(
            qEnvironmentVariable(qb::test::changeRunnerDirVariable),
            qEnvironmentVariableIntValue(qb::test::changeRunnerRoundVariable));
    }
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
