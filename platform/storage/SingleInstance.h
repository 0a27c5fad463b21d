#pragma once

#include <QString>

namespace qb {

// Keeps a second copy of the program from working on the same files: the first one to acquire the
// lock file holds it for the life of this object. The hold is the system's lock on the open file,
// which ends with the process however it ends: a lock file left by a program that died is free,
// with nothing to check; one held by a running program never is.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);
    // Takes the lock file away while still holding it, then lets it go.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object holds the lock (now or already); false while another live process
    // holds it, or when the lock file cannot be made.
    bool acquire();

private:
    QString path_;
    int fd_ = -1;
};

} // namespace qb
