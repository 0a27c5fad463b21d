#pragma once

#include <QString>

namespace qb {

class Files;
struct ProgramState;

// The registry file: the open folder, the note-number counter, a value carried unchanged and the
// last import directory.
class Registry {
public:
    static constexpr char fileName[] = "quillbox.dat";
    static constexpr char backupName[] = "quillbox.old";
    static constexpr char hiddenName[] = "quillbox.tra";

    Registry(ProgramState& state, Files& files);

    // Reads the registry into the state; false when it is missing or not a registry.
    bool read();
    // Rewrites the registry under the given name (the registry's own, or its hidden name while a
    // folder dialog is open). The old content is kept in the backup while the rewrite runs.
    bool rewrite(const QString& name = fileName);
    // Hands out the next note number: the counter grows by one and is saved at once. On failure
    // the counter is left as it was, so no number can be handed out twice.
    bool allocateNoteNumber();

    // Whether the bytes form a registry this program can go on with.
    static bool isValid(const QByteArray& bytes);

private:
    ProgramState& state_;
    Files& files_;
};

} // namespace qb
