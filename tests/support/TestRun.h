#pragma once

#include <functional>
#include <optional>

namespace qb::test {

// What a test program's main does: the pictures of the windows, an offscreen display where none
// is set and the application every widget needs, then the test cases. child is asked first
// whether this run is a child that one of the program's own tests started, and gives that run's
// exit code when it is.
int runTestProgram(int argc, char** argv, const std::function<std::optional<int>()>& child = {});

} // namespace qb::test
