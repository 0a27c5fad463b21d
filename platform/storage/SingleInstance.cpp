#include "platform/storage/SingleInstance.h"

namespace qb {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
    // The lock is held for as long as the program runs, so its age says nothing; only an owner
    // that no longer runs makes it stale.
    lock_.setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    return lock_.isLocked() || lock_.tryLock(0);
}

} // namespace qb
