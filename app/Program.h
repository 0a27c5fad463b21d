#pragma once

namespace qb {

// Runs Quillbox: the whole life of the program, from the single-instance test to the quit.
int runProgram(int argc, char** argv);

} // namespace qb
