#pragma once

#include "tests/support/FailingSysCalls.h"

#include <memory>

namespace qb {

// SQLite's files on the machine of a FailingSysCalls. While it lives, the default VFS is one that
// hands every call to the VFS that was the default before, and counts each write, sync,
// truncation and deletion of a named file, and the directory sync a deletion asks for, as the
// machine's calls. The call made to fail does nothing and fails as the unix VFS reports it: a
// write refused for want of space as a full database, any other as an I/O error of its kind. A
// failing directory sync comes after the deletion it follows, which has then taken place.
// Connections opened while it lives must be closed before it goes.
class FailingVfs {
public:
    explicit FailingVfs(FailingSysCalls& machine);
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // What the VFS's functions reach through its pAppData.
    struct Engine;

private:
    std::unique_ptr<Engine> engine_;
};

} // namespace qb
