#pragma once

#include <QString>

namespace qb {

class Files;
class Registry;
struct ProgramState;

// The files that make a folder: its theme list, its appearance, its database and lock file.
class FolderFiles {
public:
    static constexpr char templateDatabase[] = "quillbox.mdb";
    static constexpr char templateLock[] = "quillbox.ldb";
    static constexpr char listExtension[] = ".dat";
    static constexpr char hiddenListExtension[] = ".tra";
    static constexpr char databaseExtension[] = ".mdb";
    static constexpr char lockExtension[] = ".ldb";

    // Creates the current folder's files from the templates and records the folder in the
    // registry. Stops at the first failure and returns false.
    static bool create(ProgramState& state, Files& files, Registry& registry);
};

} // namespace qb
