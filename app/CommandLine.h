#pragma once

#include <optional>
#include <string>

namespace qb {

// The answer to a command line that asks something of the program itself: --help and -h give a
// short usage text, --version the program's name and version. The first such argument decides;
// every other argument is ignored, and a command line without one has no answer (the program
// starts). Read before anything of the window system is made, so that it needs no display.
std::optional<std::string> commandLineAnswer(int argc, const char* const* argv);

} // namespace qb
