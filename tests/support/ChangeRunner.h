#pragma once

#include <QString>

namespace qb::test {

// The child of the kill test: runs the program on a data directory and makes random changes
// (add, modify, delete, note save, typing into the note and the abstract), printing "begin ..."
// before each and "done ..." once the program has shown it was made, "call" before each file call
// and "typed <ms since the epoch> <keys so far>" after each step of typing, until it is killed.
// Returns 2 when the program cannot start.
int runChangesUntilKilled(const QString& baseDir, int round);

// What a typing change types, a key at a time, at the end of the note and of the abstract.
inline const QString typedKeys = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

// The environment variables that turn a test program into that child.
inline constexpr char changeRunnerDirVariable[] = "QUILLBOX_CHANGE_RUNNER_DIR";
inline constexpr char changeRunnerRoundVariable[] = "QUILLBOX_CHANGE_RUNNER_ROUND";

} // namespace qb::test
