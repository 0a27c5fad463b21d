/*
 * Passes no child function, so every run goes to the test cases.
 */
#include "tests/support/TestRun.h"

int main(int argc, char** argv) {
    return qb::test::runTestProgram(argc, argv);
}
