/*
 * Puts a layer between SQLite and its default VFS that can refuse a write, truncation, sync or
 * deletion. SQLite calls the free functions below with its own structures; they find the Engine
 * through pAppData or the File, ask the machine whether this call fails, and otherwise pass it on
 * to the wrapped VFS. Reads and closes are passed on unasked.
 */
#include "tests/support/FailingVfs.h"

#include "tests/support/WrappingVfs.h"

#include <cerrno>
#include <sqlite3.h>

namespace qb {

struct FailingVfs::Engine : wrapping::Base {
    FailingSysCalls& machine;
    sqlite3_vfs vfs;
};

namespace {

using Engine = FailingVfs::Engine;
using Call = FailingSysCalls::Call;

// SQLite supplies the memory and knows only the first member, so base must stay first for the cast
// in self to hold.
struct File {
    sqlite3_file base;
    Engine* engine;
    // Null for a temporary file, whose calls are not counted.
    const char* name;
    // The wrapped VFS's own file, as large as it says; it must stay last.
    sqlite3_file real[1];
};

File* self(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

Engine* engineOf(sqlite3_vfs* vfs) {
    return static_cast<Engine*>(static_cast<wrapping::Base*>(vfs->pAppData));
}

bool fails(const File* file, Call call) {
    return file->name != nullptr && file->engine->machine.failsNow(call);
}

int xClose(sqlite3_file* f) {
    return self(f)->real->pMethods->xClose(self(f)->real);
}

int xRead(sqlite3_file* f, void* buffer, int size, sqlite3_int64 at) {
    return self(f)->real->pMethods->xRead(self(f)->real, buffer, size, at);
}

int xWrite(sqlite3_file* f, const void* buffer, int size, sqlite3_int64 at) {
    if (fails(self(f), Call::DatabaseWrite)) {
        // failsNow has just set errno, which tells a full disk from another fault.
        return errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
    return self(f)->real->pMethods->xWrite(self(f)->real, buffer, size, at);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (fails(self(f), Call::DatabaseTruncate)) {
        return SQLITE_IOERR_TRUNCATE;
    }
    return self(f)->real->pMethods->xTruncate(self(f)->real, size);
}

int xSync(sqlite3_file* f, int flags) {
    if (fails(self(f), Call::DatabaseSync)) {
        return SQLITE_IOERR_FSYNC;
    }
    return self(f)->real->pMethods->xSync(self(f)->real, flags);
}

const sqlite3_io_methods methods = wrapping::methods<File>(xClose, xRead, xWrite, xTruncate, xSync);

int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    Engine* engine = engineOf(vfs);
    File* file = self(f);
    file->base.pMethods = nullptr;
    file->engine = engine;
    file->name = name;
    const int rc = engine->real->xOpen(engine->real, name, file->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so it is set exactly
    // when the wrapped file has something to close.
    if (file->real->pMethods != nullptr) {
        file->base.pMethods = &methods;
    }
    return rc;
}

int xDelete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    Engine* engine = engineOf(vfs);
    FailingSysCalls& machine = engine->machine;
    if (machine.failsNow(Call::DatabaseDelete)) {
        return SQLITE_IOERR_DELETE;
    }
    const bool syncFails =
        (syncDirectory & 1) != 0 && machine.failsNow(Call::DatabaseDirectorySync);
    // When the directory sync is to fail, the file is still deleted: the wrapped VFS gets 0 in
    // place of the sync flag, and an error of its own takes precedence.
    const int rc = engine->real->xDelete(engine->real, name, syncFails ? 0 : syncDirectory);
    return rc == SQLITE_OK && syncFails ? SQLITE_IOERR_DIR_FSYNC : rc;
}

} // namespace

// The default VFS is looked up before install puts the new one in its place. The machine is held
// by reference and has to outlive this object.
FailingVfs::FailingVfs(FailingSysCalls& machine)
    : engine_(new Engine{{sqlite3_vfs_find(nullptr)}, machine, {}}) {
    wrapping::install<File>(*engine_, "failing", xOpen, xDelete);
}

FailingVfs::~FailingVfs() {
    wrapping::uninstall(*engine_);
}

} // namespace qb
