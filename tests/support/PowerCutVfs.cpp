/*
 * Forwards SQLite's file calls to the VFS that was the default, asking the machine first whether
 * the power is on and telling it afterwards what changed. A refused call returns before the real
 * file is touched, and a change is reported only once the real call has succeeded, so the
 * machine's record follows the disk. The engine is reached through pAppData for opening and
 * deleting, and through the File that xOpen fills in for the rest.
 */
#include "tests/support/PowerCutVfs.h"

#include "tests/support/WrappingVfs.h"

#include <QByteArray>

#include <sqlite3.h>
#include <unistd.h>

namespace qb {

struct PowerCutVfs::Engine : wrapping::Base {
    PowerCutSysCalls& machine;
    sqlite3_vfs vfs;
};

namespace {

using Engine = PowerCutVfs::Engine;

// SQLite allocates szOsFile bytes for one of these and knows it by the address of base, so base
// must stay first for self() to cast back.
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

// pAppData was stored as a Base pointer, so it has to be cast back to Base before going down to
// Engine.
Engine* engineOf(sqlite3_vfs* vfs) {
    return static_cast<Engine*>(static_cast<wrapping::Base*>(vfs->pAppData));
}

// One of the machine's calls on the file; false from the cut on.
bool powered(const File* file) {
    // holds() is asked first, so files outside the watched directory use up none of the counted
    // calls. powered() counts, so ask once per operation.
    return !file->engine->machine.holds(file->name) || file->engine->machine.powered();
}

// Closing and reading never ask the machine, so connections can still be closed after the cut.
int xClose(sqlite3_file* f) {
    return self(f)->real->pMethods->xClose(self(f)->real);
}

int xRead(sqlite3_file* f, void* buffer, int size, sqlite3_int64 at) {
    return self(f)->real->pMethods->xRead(self(f)->real, buffer, size, at);
}

int xWrite(sqlite3_file* f, const void* buffer, int size, sqlite3_int64 at) {
    File* file = self(f);
    if (!powered(file)) {
        return SQLITE_IOERR_WRITE;
    }
    const int rc = file->real->pMethods->xWrite(file->real, buffer, size, at);
    // powered() is also true for files outside the watch, hence the second question.
    if (rc == SQLITE_OK && file->engine->machine.holds(file->name)) {
        file->engine->machine.written(file->name, at,
                                      QByteArray(static_cast<const char*>(buffer), size));
    }
    return rc;
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = self(f);
    if (!powered(file)) {
        return SQLITE_IOERR_TRUNCATE;
    }
    const int rc = file->real->pMethods->xTruncate(file->real, size);
    if (rc == SQLITE_OK && file->engine->machine.holds(file->name)) {
        file->engine->machine.truncated(file->name, size);
    }
    return rc;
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
    // A failed sync keeps the flag, so the directory's sync is left to the next one that succeeds;
    // after that, syncs record content only.
    file->syncsDirectory = file->syncsDirectory && rc != SQLITE_OK;
    return rc;
}

const sqlite3_io_methods methods = wrapping::methods<File>(xClose, xRead, xWrite, xTruncate, xSync);

int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    Engine* engine = engineOf(vfs);
    File* file = self(f);
    // SQLite calls xClose whenever pMethods is set, even after a failed open; null keeps it from
    // closing a file that the cut refused below.
    file->base.pMethods = nullptr;
    file->engine = engine;
    file->name = name;
    const bool creates = (flags & SQLITE_OPEN_CREATE) != 0;
    file->syncsDirectory =
        creates &&
        (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    // This has to be looked up before the real open, after which the file exists either way.
    const bool making = creates && engine->machine.holds(name) && ::access(name, F_OK) != 0;
    if (creates && !powered(file)) {
        return SQLITE_IOERR;
    }
    const int rc = engine->real->xOpen(engine->real, name, file->real, flags, outFlags);
    // The wrapped open may fail and still need closing, so its methods decide here, not rc.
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
        // Told while the file still exists, as its content may be needed if the name comes back.
        machine.removing(name);
    }
    const int rc = engine->real->xDelete(engine->real, name, syncDirectory);
    if (held && rc == SQLITE_OK) {
        machine.removed(name);
        if ((syncDirectory & 1) != 0) {
            machine.directorySynced();
        }
    }
    return rc;
}

} // namespace

// The default VFS is looked up before install() replaces it; otherwise the wrapper would forward
// to itself. SQLite keeps pointers into the engine, so it lives on the heap at a fixed address.
PowerCutVfs::PowerCutVfs(PowerCutSysCalls& machine)
    : engine_(new Engine{{sqlite3_vfs_find(nullptr)}, machine, {}}) {
    wrapping::install<File>(*engine_, "power-cut", xOpen, xDelete);
}

PowerCutVfs::~PowerCutVfs() {
    wrapping::uninstall(*engine_);
}

} // namespace qb
