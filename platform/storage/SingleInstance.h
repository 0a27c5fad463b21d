#pragma once

#include <QLockFile>
#include <QString>

namespace qb {

// Keeps a second copy of the program from working on the same files: the first one to acquire the
// lock file holds it for the life of this object. A lock left by a program that has died is taken
// over, however old it is; one held by a running program never is.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object holds the lock (now or already); false while another live process
    // holds it, or when the lock file cannot be written.
    bool acquire();

private:
    QLockFile lock_;
};

} // namespace qb
