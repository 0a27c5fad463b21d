#pragma once

#include <QString>

namespace qb {

class Files;

// The check of a name the user typed for a new folder: the rules of every folder name
// (FolderNameRule), told to the user one by one, and no folder may already use it in any letter
// case: on a file system that tells cases apart, "MyNotes" and "mynotes" would otherwise be two
// folders the user cannot tell apart.
class FolderName {
public:
    static constexpr char reservedMessage[] = "This name is reserved.";
    static constexpr char tooLongMessage[] = "This name is too long.";
    static constexpr char unusableMessage[] = "Incorrect or already used.";

    // The checks in the order the user hears of them.
    enum class Verdict { Accepted, Reserved, TooLong, Unusable };

    // The verdict on a name the user typed (not empty), against the files of baseDir.
    static Verdict check(const QString& name, const Files& files, const QString& baseDir);
    // The message that tells the user why the name was refused; empty for an accepted one.
    static QString message(Verdict verdict);
};

} // namespace qb
