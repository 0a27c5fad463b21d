#pragma once

namespace qb {

class Files;
struct ProgramState;

// On the first run of a user the data directory is missing or empty; it then receives the
// registry naming the reserved folder, the template appearance, the template database and its
// lock file. A file already there is never overwritten.
bool installShippedFiles(const ProgramState& state, Files& files);

} // namespace qb
