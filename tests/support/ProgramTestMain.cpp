#include "tests/support/ChangeRunner.h"
#include "tests/support/TestRun.h"

#include <QtGlobal>

// The main of the test programs that start the whole program: the kill test starts its own
// program again as the child it kills.
int main(int argc, char** argv) {
    return qb::test::runTestProgram(argc, argv, []() -> std::optional<int> {
        if (!qEnvironmentVariableIsSet(qb::test::changeRunnerDirVariable)) {
            return std::nullopt;
        }
        return qb::test::runChangesUntilKilled(
            qEnvironmentVariable(qb::test::changeRunnerDirVariable),
            qEnvironmentVariableIntValue(qb::test::changeRunnerRoundVariable));
    });
}
