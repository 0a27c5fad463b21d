#pragma once

#include <sqlite3.h>

namespace qb::wrapping {

// A VFS over another one, for tests and benchmarks that watch SQLite's file calls: the calls a
// wrapper does not watch go straight to the VFS, or the file, it wraps.
//
// The wrapper's pAppData points at a Base (or a struct derived from it); its file type begins with
// an sqlite3_file and ends with `sqlite3_file real[1]`, the wrapped VFS's own file.
struct Base {
    sqlite3_vfs* real;
};

inline sqlite3_vfs* realOf(sqlite3_vfs* vfs) {
    return static_cast<Base*>(vfs->pAppData)->real;
}

template <class File> sqlite3_file* realFile(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Sets up `vfs` over base.real: its size fields, its name and data, and every call but opening and
// deleting, which the wrapper gives itself.
template <class File> void passVfsCalls(sqlite3_vfs& vfs, Base& base, const char* name) {
    vfs.iVersion = 1;
    // The wrapped file stands last, so the wrapper's file takes all it needs beyond its own part.
    vfs.szOsFile = static_cast<int>(sizeof(File) - sizeof(sqlite3_file)) + base.real->szOsFile;
    vfs.mxPathname = base.real->mxPathname;
    vfs.zName = name;
    vfs.pAppData = &base;
    vfs.xAccess = [](sqlite3_vfs* v, const char* path, int flags, int* out) {
        return realOf(v)->xAccess(realOf(v), path, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs* v, const char* path, int size, char* out) {
        return realOf(v)->xFullPathname(realOf(v), path, size, out);
    };
    vfs.xRandomness = [](sqlite3_vfs* v, int size, char* out) {
        return realOf(v)->xRandomness(realOf(v), size, out);
    };
    vfs.xSleep = [](sqlite3_vfs* v, int microseconds) {
        return realOf(v)->xSleep(realOf(v), microseconds);
    };
    vfs.xCurrentTime = [](sqlite3_vfs* v, double* now) {
        return realOf(v)->xCurrentTime(realOf(v), now);
    };
    vfs.xGetLastError = [](sqlite3_vfs* v, int size, char* out) {
        return realOf(v)->xGetLastError(realOf(v), size, out);
    };
}

// Puts the wrapper in as SQLite's default VFS, over the one it wraps: every call passed through
// but opening and deleting, which it watches. The engine derives from Base and holds the wrapper's
// sqlite3_vfs as `vfs`.
template <class File, class Engine>
void install(Engine& engine, const char* name, decltype(sqlite3_vfs::xOpen) open,
             decltype(sqlite3_vfs::xDelete) remove) {
    passVfsCalls<File>(engine.vfs, engine, name);
    engine.vfs.xOpen = open;
    engine.vfs.xDelete = remove;
    sqlite3_vfs_register(&engine.vfs, 1);
}

// Takes the wrapper out again: the VFS it wrapped is the default once more.
template <class Engine> void uninstall(Engine& engine) {
    sqlite3_vfs_unregister(&engine.vfs);
    sqlite3_vfs_register(engine.real, 1);
}

// The file methods of a wrapper: the five it may watch are given, the others passed through.
// Version 1: no shared memory and no memory mapping, which a rollback journal does without.
template <class File>
constexpr sqlite3_io_methods
methods(int (*close)(sqlite3_file*), int (*read)(sqlite3_file*, void*, int, sqlite3_int64),
        int (*write)(sqlite3_file*, const void*, int, sqlite3_int64),
        int (*truncate)(sqlite3_file*, sqlite3_int64), int (*sync)(sqlite3_file*, int)) {
    return {
        1,
        close,
        read,
        write,
        truncate,
        sync,
        [](sqlite3_file* f, sqlite3_int64* size) {
            return realFile<File>(f)->pMethods->xFileSize(realFile<File>(f), size);
        },
        [](sqlite3_file* f, int level) {
            return realFile<File>(f)->pMethods->xLock(realFile<File>(f), level);
        },
        [](sqlite3_file* f, int level) {
            return realFile<File>(f)->pMethods->xUnlock(realFile<File>(f), level);
        },
        [](sqlite3_file* f, int* out) {
            return realFile<File>(f)->pMethods->xCheckReservedLock(realFile<File>(f), out);
        },
        [](sqlite3_file* f, int op, void* arg) {
            return realFile<File>(f)->pMethods->xFileControl(realFile<File>(f), op, arg);
        },
        [](sqlite3_file* f) { return realFile<File>(f)->pMethods->xSectorSize(realFile<File>(f)); },
        [](sqlite3_file* f) {
            return realFile<File>(f)->pMethods->xDeviceCharacteristics(realFile<File>(f));
        },
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
}

} // namespace qb::wrapping
