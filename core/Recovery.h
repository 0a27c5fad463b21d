#pragma once

#include <QStringList>

#include <future>
#include <optional>

namespace qb {

class Files;
struct ProgramState;

// Puts back what an interrupted run left behind, before anything is read. A file is only ever
// restored from its copy; the last readable copy of anything is never deleted.
//
// Interrupted folder deletes and creates and interrupted writes leave names no start could guess,
// so finding them takes a look through the whole data directory, a note file per theme. A run
// that ends cleanly with nothing left to finish says so in a file of its own; a start that finds
// it skips that look, and one that does not makes it once for all three, on a thread of its own
// from the moment the clean end is found missing, so that it goes on while the splash window
// shows.
class Recovery {
public:
    static constexpr char cleanEndName[] = "quillbox.end";

    Recovery(ProgramState& state, Files& files);

    // Takes away the clean end the last run left, before anything can change, so that this run
    // leaves none unless it ends cleanly too. Without one the look through the directory begins.
    void takeCleanEnd();
    // Said by a run ending cleanly; nothing is said while something waits for the next start.
    static void markCleanEnd(const ProgramState& state, Files& files);

    // The registry: back from its backup when missing or damaged, or from its hidden name.
    void registry();
    // The open folder: a hidden theme list gets its name back; a missing or damaged appearance
    // file comes back from its backup.
    void folder();
    // Folder deletes that were interrupted are finished: those folders are already out of reach,
    // and nothing reads their files before the registry has been read.
    void folderDeletes();
    // Folder creates that were interrupted, once the registry has been read: the folder the
    // registry names is finished, any other is taken away.
    void folderCreates();
    // The temporary and kept-content files of interrupted atomic writes go. Called once every
    // file has been put back, though none of them is ever needed for that: each write replaced
    // its target in one rename or one swap of names, so the target holds the old or the new
    // content.
    void temporaries();

private:
    // The base directory's hidden file names and folder markers, the only names the sweeps act
    // on, as the look begun by takeCleanEnd() found them, or else read on first need.
    const QStringList& names();

    ProgramState& state_;
    Files& files_;
    bool lookThrough_ = true;
    std::future<QStringList> looking_;
    std::optional<QStringList> names_;
};

} // namespace qb
