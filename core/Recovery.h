#pragma once

namespace qb {

class Files;
struct ProgramState;

// Puts back what an interrupted run left behind, before anything is read. A file is only ever
// restored from its copy; the last readable copy of anything is never deleted.
class Recovery {
public:
    Recovery(ProgramState& state, Files& files);

    // The registry: back from its backup when missing or damaged, or from its hidden name.
    void registry();
    // The open folder: a hidden theme list gets its name back; a missing or damaged appearance
    // file comes back from its backup.
    void folder();
    // Folder deletes that were interrupted are finished: those folders are already out of reach.
    void folderDeletes();
    // Folder creates that were interrupted, once the registry has been read: the folder the
    // registry names is finished, any other is taken away.
    void folderCreates();
    // The temporary and kept-content files of interrupted atomic writes go. Called once every
    // file has been put back, though none of them is ever needed for that: each write replaced
    // its target in one rename, so the target holds the old or the new content.
    void temporaries();

private:
    ProgramState& state_;
    Files& files_;
};

} // namespace qb
