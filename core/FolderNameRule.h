#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// What any folder name must be, wherever it comes from: typed by the user, or read back from the
// registry or a file name. A folder's name is the base of its four files in the data directory, so
// it must stay one plain file name there, short enough, and not one the program keeps for itself.
class FolderNameRule {
public:
    static constexpr int maxLength = 8;
    // The folder the program's own files are kept under; the registry names it when no folder of
    // the user's has been opened.
    static constexpr char reservedFolder[] = "quillbox";

    // Whether the name can stand as one portable file name, alone in its directory.
    static bool isPlainFileName(const QString& name);
    // The reserved folder (in any letter case) and the names whose files the program writes for
    // itself.
    static bool isProgramOwnName(const QString& name);
    // At most maxLength characters (not bytes).
    static bool fitsLength(const QString& name);
    // All three rules: a name the program may create, open or delete files under.
    static bool isUsable(const QString& name);
    // The folders that a directory's file names mark with the extension (".del", ".new"): each
    // name that ends with it and whose rest is a usable folder name.
    static QStringList markedFolders(const QStringList& names, const char* extension);
};

} // namespace qb
