#include "tests/support/PowerCutVfs.h"

#include <cstddef>
#include <sqlite3.h>
#include <unistd.h>

namespace qb {

struct PowerCutVfs::Engine {
    PowerCutSysCalls& machine;
    sqlite3_vfs* real;
    sqlite3_vfs vfs;
};

namespace {

using Engine = PowerCutVfs::Engine;

struct File {
    sqlite3_file base;
    Engine* engine;
    // SQLite keeps the name it opened a file with until it closes it; null for a temporary file.
    const char* name;
    // A journal just made: its first sync syncs its directory too, as the unix VFS does.
    bool syncsDirectory;
    // The wrapped VFS's own file, as large as it says; it must stay last.
    sqlite3_file real[1];
};

File* self(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

Engine* engineOf(sqlite3_vfs* vfs) {
    return static_cast<Engine*>(vfs->pAppData);
}

// One of the machine's calls on the file; false from the cut on.
bool powered(const File* file) {
    return !file->engine->machine.holds(file->name) || file->engine->machine.powered();
}

int xClose(sqlite3_file* f) {
    return self(f)->real->pMethods->xClose(self(f)->real);
}

int xRead(sqlite3_file* f, void* buffer, int size, sqlite3_int64 at) {
    return self(f)->real->pMethods->xRead(self(f)->real, buffer, size, at);
}

int xWrite(sqlite3_file* f, const void* buffer, int size, sqlite3_int64 at) {
    if (!powered(self(f))) {
        return SQLITE_IOERR_WRITE;
    }
    return self(f)->real->pMethods->xWrite(self(f)->real, buffer, size, at);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!powered(self(f))) {
        return SQLITE_IOERR_TRUNCATE;
    }
    return self(f)->real->pMethods->xTruncate(self(f)->real, size);
}

int xSync(sqlite3_file* f, int flags) {
    File* file = self(f);
    if (!powered(file)) {
        return SQLITE_IOERR_FSYNC;
    }
    const int rc = file->real->pMethods->xSync(file->real, flags);
    PowerCutSysCalls& machine = file->engine->machine;
    if (rc == SQLITE_OK && machine.holds(file->name)) {
        machine.synced(file->name);
        if (file->syncsDirectory) {
            machine.directorySynced();
        }
    }
    file->syncsDirectory = file->syncsDirectory && rc != SQLITE_OK;
    return rc;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return self(f)->real->pMethods->xFileSize(self(f)->real, size);
}

int xLock(sqlite3_file* f, int level) {
    return self(f)->real->pMethods->xLock(self(f)->real, level);
}

int xUnlock(sqlite3_file* f, int level) {
    return self(f)->real->pMethods->xUnlock(self(f)->real, level);
}

int xCheckReservedLock(sqlite3_file* f, int* out) {
    return self(f)->real->pMethods->xCheckReservedLock(self(f)->real, out);
}

int xFileControl(sqlite3_file* f, int op, void* arg) {
    return self(f)->real->pMethods->xFileControl(self(f)->real, op, arg);
}

int xSectorSize(sqlite3_file* f) {
    return self(f)->real->pMethods->xSectorSize(self(f)->real);
}

int xDeviceCharacteristics(sqlite3_file* f) {
    return self(f)->real->pMethods->xDeviceCharacteristics(self(f)->real);
}

// Version 1: no shared memory and no memory mapping, which a rollback journal does without.
const sqlite3_io_methods methods = {1,
                                    xClose,
                                    xRead,
                                    xWrite,
                                    xTruncate,
                                    xSync,
                                    xFileSize,
                                    xLock,
                                    xUnlock,
                                    xCheckReservedLock,
                                    xFileControl,
                                    xSectorSize,
                                    xDeviceCharacteristics,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr};

int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    Engine* engine = engineOf(vfs);
    File* file = self(f);
    file->base.pMethods = nullptr;
    file->engine = engine;
    file->name = name;
    const bool creates = (flags & SQLITE_OPEN_CREATE) != 0;
    file->syncsDirectory =
        creates &&
        (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    const bool making = creates && engine->machine.holds(name) && ::access(name, F_OK) != 0;
    if (creates && !powered(file)) {
        return SQLITE_IOERR;
    }
    const int rc = engine->real->xOpen(engine->real, name, file->real, flags, outFlags);
    if (file->real->pMethods != nullptr) {
        file->base.pMethods = &methods;
    }
    if (rc == SQLITE_OK && making) {
        engine->machine.made(name);
    }
    return rc;
}

int xDelete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    Engine* engine = engineOf(vfs);
    PowerCutSysCalls& machine = engine->machine;
    const bool held = machine.holds(name);
    if (held && !machine.powered()) {
        return SQLITE_IOERR_DELETE;
    }
    if (held) {
        machine.removing(name);
    }
    const int rc = engine->real->xDelete(engine->real, name, syncDirectory);
    if (held && rc == SQLITE_OK && (syncDirectory & 1) != 0) {
        machine.directorySynced();
    }
    return rc;
}

int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return engineOf(vfs)->real->xAccess(engineOf(vfs)->real, name, flags, out);
}

int xFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return engineOf(vfs)->real->xFullPathname(engineOf(vfs)->real, name, size, out);
}

int xRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return engineOf(vfs)->real->xRandomness(engineOf(vfs)->real, size, out);
}

int xSleep(sqlite3_vfs* vfs, int microseconds) {
    return engineOf(vfs)->real->xSleep(engineOf(vfs)->real, microseconds);
}

int xCurrentTime(sqlite3_vfs* vfs, double* now) {
    return engineOf(vfs)->real->xCurrentTime(engineOf(vfs)->real, now);
}

int xGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return engineOf(vfs)->real->xGetLastError(engineOf(vfs)->real, size, out);
}

} // namespace

PowerCutVfs::PowerCutVfs(PowerCutSysCalls& machine)
    : engine_(new Engine{machine, sqlite3_vfs_find(nullptr), {}}) {
    sqlite3_vfs& vfs = engine_->vfs;
    vfs.iVersion = 1;
    vfs.szOsFile = static_cast<int>(offsetof(File, real)) + engine_->real->szOsFile;
    vfs.mxPathname = engine_->real->mxPathname;
    vfs.zName = "power-cut";
    vfs.pAppData = engine_.get();
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    sqlite3_vfs_register(&vfs, 1);
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&engine_->vfs);
    sqlite3_vfs_register(engine_->real, 1);
}

} // namespace qb
