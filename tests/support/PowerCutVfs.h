#pragma once

#include "tests/support/PowerCutSysCalls.h"

#include <memory>

namespace qb {

// SQLite's files on the machine of a PowerCutSysCalls. While it lives, the default VFS is one that
// hands every call to the VFS that was the default before, and counts as the machine's calls each
// write, sync, truncation, deletion and opening that may make a file, for the files in the watched
// directory. From the cut on those calls fail with an I/O error and do nothing. A sync records the
// file's content as on disk. A name becomes durable when SQLite syncs the directory: the first sync
// of a journal it made, and the deletion of a journal that asks for a directory sync.
// Connections opened while it lives must be closed before it goes.
class PowerCutVfs {
public:
    explicit PowerCutVfs(PowerCutSysCalls& machine);
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // What the VFS's functions reach through its pAppData.
    struct Engine;

private:
    std::unique_ptr<Engine> engine_;
};

} // namespace qb
