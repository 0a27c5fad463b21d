/*
 * Rewrites a file only once a copy stands aside; when copying fails, the target is not touched.
 */
#include "core/BackedUpReplace.h"

#include "platform/storage/Files.h"

namespace qb {

bool replaceWithBackup(Files& files, const QString& target, const QString& backup,
                       const QByteArray& bytes) {
    if (!files.copy(target, backup)) {
        return false;
    }
    const bool written = files.replace(target, bytes);
    // The result tells of the rewrite alone, not of this removal.
    files.remove(backup);
    return written;
}

} // namespace qb
