#pragma once

#include <QString>

namespace qb {

class Files;

// The rules a new folder's name must pass. A folder's name is the base of its four files, so it
// must be a plain file name of its own in the data directory, and no folder may already use it in
// any letter case: on a file system that tells cases apart, "MyNotes" and "mynotes" would
// otherwise be two folders the user cannot tell apart.
class FolderName {
public:
    static constexpr int maxLength = 8;
    static constexpr char reservedMessage[] = "This name is reserved.";
    static constexpr char tooLongMessage[] = "This name is too long.";
    static constexpr char unusableMessage[] = "Incorrect or already used.";

    // The checks in the order the user hears of them.
    enum class Verdict { Accepted, Reserved, TooLong, Unusable };

    // The verdict on a name the user typed (not empty), against the files of baseDir.
    static Verdict check(const QString& name, const Files& files, const QString& baseDir);
    // The message that tells the user why the name was refused; empty for an accepted one.
    static QString message(Verdict verdict);
    // Whether the name can stand as one portable file name, alone in its directory.
    static bool isPlainFileName(const QString& name);
};

} // namespace qb
