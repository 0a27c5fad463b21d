#pragma once

#include <QString>
#include <QStringList>

namespace qb {

class Files;
struct ProgramState;

// The files that make a folder: its theme list, its appearance, its database and lock file.
//
// A folder is listed and opened by its theme list alone, so a new folder's list is written last,
// once the other three files are on disk. The registry names the folder just before that: once it
// does, the folder is made, and a start that finds its list missing writes it. A marker beside the
// files, written first and removed last, names the files the create makes, so that a create that
// stopped before the registry named the folder is taken away at the next start.
class FolderFiles {
public:
    static constexpr char templateDatabase[] = "quillbox.mdb";
    static constexpr char templateLock[] = "quillbox.ldb";
    static constexpr char listExtension[] = ".dat";
    static constexpr char hiddenListExtension[] = ".tra";
    static constexpr char databaseExtension[] = ".mdb";
    static constexpr char lockExtension[] = ".ldb";
    static constexpr char creationMarkerExtension[] = ".new";

    // Makes the folder's files from the templates and makes it the current folder, recorded in
    // the registry. False on a failure: the current folder is then the one before, and what the
    // create made is gone, or left to the next start when the disk refuses that too.
    static bool create(const QString& folder, ProgramState& state, Files& files);
    // Takes up every create an interruption left, among the names of the base directory's files,
    // once the registry has been read: a folder the registry names is finished, any other is
    // taken away. False when a marker stays.
    static bool finishInterrupted(ProgramState& state, Files& files, const QStringList& names);
};

} // namespace qb
