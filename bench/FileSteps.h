/*
 * Two recorders feed one FileStepLog: RecordingSysCalls notes the program's calls and RecordingVfs
 * those of SQLite, so the steps of both stand in one list in the order they were logged. Steps are
 * kept only while recording is set, and take() hands them over. A Replay made from that list
 * prepares files and handles in its constructor, and run() then repeats the steps under another
 * path. RecordingVfs must exist before a database is opened, since SQLite binds a connection to
 * its VFS at the open. The log must outlive both recorders.
 */
#pragma once

// The file steps of one change, as the program makes them, and their replay with raw system calls:
// the floor of a change is the same files, the same bytes and the same syncs with nothing else.
// The program's own calls are recorded through its SysCalls; SQLite's through a VFS that wraps the
// default one.
#include "platform/storage/SysCalls.h"
#include "tests/support/WrappingVfs.h"

#include <cstdio>
#include <set>
#include <sys/stat.h>

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace qb::bench {

struct FileStep {
    enum Kind {
        Open,
        Read,
        Write,
        Sync,
        DataSync,
        // The path of this step names a file; it is the directory holding that file that gets
        // synced.
        DirSync,
        Truncate,
        Close,
        Rename,
        Link,
        Exchange,
        Unlink
    };
    Kind kind;
    std::string path;
    std::string other; // the second name of a rename, link or exchange
    int flags = 0;     // open flags
    long long at = -1; // offset of a positioned read or write; -1 for a sequential one
    QByteArray bytes;  // what a write wrote; a read or truncate keeps only the size
    long long size = 0;

    FileStep(Kind k, std::string p, std::string o = {}, int f = 0, long long a = -1,
             QByteArray b = {}, long long s = 0)
        : kind(k), path(std::move(p)), other(std::move(o)), flags(f), at(a), bytes(std::move(b)),
          size(s) {}
};

class FileStepLog {
public:
    bool recording = false;
    std::vector<FileStep> steps;
    void add(FileStep step) {
        if (recording) {
            steps.push_back(std::move(step));
        }
    }
    // The swap leaves the log empty but does not touch recording, so a later take() returns only
    // the steps added since.
    std::vector<FileStep> take() {
        std::vector<FileStep> taken;
        taken.swap(steps);
        return taken;
    }
};

// The program's system calls, recorded.
class RecordingSysCalls : public SysCalls {
public:
    explicit RecordingSysCalls(FileStepLog& log) : log_(log) {}
    int open(const char* path, int flags, int mode) override {
        const int fd = SysCalls::open(path, flags, mode);
        if (fd >= 0) {
            paths_[fd] = path;
        }
        // A failed open is logged too, though only a real descriptor is given a path, the name
        // under which later calls on it are logged.
        log_.add({FileStep::Open, path, {}, flags});
        return fd;
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        const ssize_t n = SysCalls::read(fd, buffer, size);
        // The size logged is the one asked for, not the count that came back, so the replay asks
        // for the same.
        log_.add({FileStep::Read, paths_[fd], {}, 0, -1, {}, (long long)size});
        return n;
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        // The QByteArray is a copy of the bytes, since the caller may reuse its buffer before the
        // replay.
        log_.add({FileStep::Write,
                  paths_[fd],
                  {},
                  0,
                  -1,
                  QByteArray(static_cast<const char*>(buffer), qsizetype(size))});
        return SysCalls::write(fd, buffer, size);
    }
    int fsync(int fd) override {
        log_.add({FileStep::Sync, paths_[fd]});
        return SysCalls::fsync(fd);
    }
    int close(int fd) override {
        log_.add({FileStep::Close, paths_[fd]});
        // The system hands a closed number out again, so the path goes once the step is logged and
        // before a new open can get the same number.
        paths_.erase(fd);
        return SysCalls::close(fd);
    }
    int rename(const char* from, const char* to) override {
        log_.add({FileStep::Rename, from, to});
        return SysCalls::rename(from, to);
    }
    int link(const char* from, const char* to) override {
        log_.add({FileStep::Link, from, to});
        return SysCalls::link(from, to);
    }
    int exchange(const char* a, const char* b) override {
        log_.add({FileStep::Exchange, a, b});
        return SysCalls::exchange(a, b);
    }
    int unlink(const char* path) override {
        log_.add({FileStep::Unlink, path});
        return SysCalls::unlink(path);
    }

private:
    FileStepLog& log_;
    std::map<int, std::string> paths_;
};

// What the recording VFS works with: the VFS it passes every call on to, and the log.
struct VfsState : wrapping::Base {
    FileStepLog* log;
};

namespace {

// A void pointer must be cast back to the type it was stored as, so pAppData has to hold a pointer
// to the Base part.
const VfsState* stateOf(sqlite3_vfs* vfs) {
    return static_cast<const VfsState*>(static_cast<wrapping::Base*>(vfs->pAppData));
}

// SQLite provides raw memory and knows only the sqlite3_file at its start, so base must stay
// first. real must stay last, because the wrapped VFS's own file object runs on past the one
// element declared here.
struct File {
    sqlite3_file base;
    const VfsState* state;
    std::string path;
    bool syncsDirectory; // a journal just created: its first sync syncs its directory too
    sqlite3_file real[1];
};

File* self(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

int xClose(sqlite3_file* f) {
    self(f)->state->log->add({FileStep::Close, self(f)->path});
    const int rc = self(f)->real->pMethods->xClose(self(f)->real);
    // SQLite frees the memory without running destructors, so the string that xOpen built in place
    // is destroyed by hand, after its last use.
    self(f)->path.~basic_string();
    return rc;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
    self(f)->state->log->add({FileStep::Read, self(f)->path, {}, 0, at, {}, n});
    return self(f)->real->pMethods->xRead(self(f)->real, b, n, at);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
    self(f)->state->log->add(
        {FileStep::Write, self(f)->path, {}, 0, at, QByteArray(static_cast<const char*>(b), n)});
    return self(f)->real->pMethods->xWrite(self(f)->real, b, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    self(f)->state->log->add({FileStep::Truncate, self(f)->path, {}, 0, -1, {}, size});
    return self(f)->real->pMethods->xTruncate(self(f)->real, size);
}
int xSync(sqlite3_file* f, int flags) {
    self(f)->state->log->add(
        {(flags & SQLITE_SYNC_DATAONLY) ? FileStep::DataSync : FileStep::Sync, self(f)->path});
    // The wrapped VFS syncs the directory inside its own xSync, where no call shows it, so the
    // step is added here, once for each journal created.
    if (self(f)->syncsDirectory) {
        self(f)->syncsDirectory = false;
        self(f)->state->log->add({FileStep::DirSync, self(f)->path});
    }
    return self(f)->real->pMethods->xSync(self(f)->real, flags);
}
const sqlite3_io_methods methods = wrapping::methods<File>(xClose, xRead, xWrite, xTruncate, xSync);

int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    File* file = self(f);
    // SQLite calls xClose after a failed open if pMethods is set. Null until the end keeps it from
    // closing a file whose path was never built.
    file->base.pMethods = nullptr;
    file->state = stateOf(vfs);
    sqlite3_vfs* real = file->state->real;
    const int rc = real->xOpen(real, name, file->real, flags, out);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // The memory is raw, so the string is constructed in place. SQLite gives a temporary file a
    // null name, which a std::string cannot be built from.
    new (&file->path) std::string(name != nullptr ? name : "");
    file->syncsDirectory = (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_CREATE);
    // SQLite's flags are not those of the system's open, so each file is logged as read-write and
    // created if absent.
    self(f)->state->log->add({FileStep::Open, file->path, {}, O_RDWR | O_CREAT});
    file->base.pMethods = &methods;
    return rc;
}
int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    const VfsState* state = stateOf(vfs);
    state->log->add({FileStep::Unlink, name});
    if (syncDir) {
        // Logged after the unlink, because the sync is what makes the removal durable.
        state->log->add({FileStep::DirSync, name});
    }
    return state->real->xDelete(state->real, name, syncDir);
}
// With from /a/ and to /b/, the path /a/nt1.bnt becomes /b/nt1.bnt. A path that does not begin
// with from comes back unchanged, and the replay then works on that very file.
std::string moved(const std::string& path, const std::string& from, const std::string& to) {
    return path.rfind(from, 0) == 0 ? to + path.substr(from.size()) : path;
}

// /t/full.mdb gives /t, and a bare file name gives the current directory.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

void syncDirectory(const std::string& path) {
    const int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// SQLite's file calls, recorded: a VFS over the default one, made the default while it lives.
class RecordingVfs {
public:
    // The default VFS is looked up before this one is registered; afterwards the lookup would find
    // this one, and it would pass calls on to itself.
    explicit RecordingVfs(FileStepLog& log) : state_{{sqlite3_vfs_find(nullptr)}, &log} {
        wrapping::passVfsCalls<File>(vfs_, state_, "recording");
        vfs_.xOpen = xOpen;
        vfs_.xDelete = xDelete;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Databases opened through this VFS must be closed first, as they still point to vfs_.
    // Registering the old VFS again with 1 makes it the default once more.
    ~RecordingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(state_.real, 1);
    }

private:
    VfsState state_;
    sqlite3_vfs vfs_{};
};

// Makes the files the steps expect to find (those they unlink, rename, link or swap before making
// them), so that the replay meets what the program met.
inline void prepareReplay(const std::vector<FileStep>& steps, const std::string& from,
                          const std::string& to) {
    // Paths that an earlier step creates, which must not be made beforehand.
    std::set<std::string> made;
    const auto need = [&made](const std::string& path) {
        struct stat st {};
        if (!made.count(path) && ::stat(path.c_str(), &st) != 0) {
            ::close(::open(path.c_str(), O_WRONLY | O_CREAT, 0644));
        }
    };
    // The order of the steps decides. An Open of f.tmp with O_CREAT puts it in made, so a Rename
    // of f.tmp to f needs no file and adds f. An Unlink of f.tmp as the first step would have it
    // created empty, unless it already exists.
    for (const FileStep& s : steps) {
        const std::string path = moved(s.path, from, to);
        if (s.kind == FileStep::Unlink || s.kind == FileStep::Rename || s.kind == FileStep::Link ||
            s.kind == FileStep::Exchange) {
            need(path);
        }
        // An exchange fails unless both names exist.
        if (s.kind == FileStep::Exchange) {
            need(moved(s.other, from, to));
        }
        if (s.kind == FileStep::Open && (s.flags & O_CREAT)) {
            made.insert(path);
        } else if (s.kind == FileStep::Rename || s.kind == FileStep::Link) {
            made.insert(moved(s.other, from, to));
        }
    }
}

// Replays the steps with raw calls, every path under from moved under to. Files the steps use
// without opening them (the database the program keeps open) are opened before, untimed.
class Replay {
public:
    Replay(const std::vector<FileStep>& steps, const std::string& from, const std::string& to)
        : steps_(steps), from_(from), to_(to) {
        // Comes before the opens below, which do not create files and so need them in place.
        prepareReplay(steps, from, to);
        std::set<std::string> opened;
        for (const FileStep& s : steps) {
            const std::string path = moved(s.path, from, to);
            if (s.kind == FileStep::Open) {
                opened.insert(path);
            } else if ((s.kind == FileStep::Write || s.kind == FileStep::Read ||
                        s.kind == FileStep::Sync || s.kind == FileStep::DataSync ||
                        s.kind == FileStep::Truncate) &&
                       !opened.count(path) && !open_.count(path)) {
                // A use with no Open before it means that the program already held the file open.
                // The handle goes into open_ for the steps to find and into kept_ for the
                // destructor to close.
                open_[path].push_back(::open(path.c_str(), O_RDWR));
                kept_.push_back(open_[path].back());
            }
        }
    }
    ~Replay() {
        for (int fd : kept_) {
            ::close(fd);
        }
    }

    // Files are prepared only in the constructor, so a second run would start from what the first
    // one left.
    void run() {
        for (const FileStep& s : steps_) {
            step(s);
        }
    }

private:
    // Steps carry paths, not descriptors, so a file opened more than once is reached through its
    // newest handle. Without a handle the result is -1, on which the system call just fails.
    int fd(const std::string& path) {
        auto it = open_.find(path);
        return it == open_.end() || it->second.empty() ? -1 : it->second.back();
    }
    void step(const FileStep& s) {
        const std::string path = moved(s.path, from_, to_);
        switch (s.kind) {
        case FileStep::Open:
            open_[path].push_back(::open(path.c_str(), s.flags, 0644));
            break;
        case FileStep::Read:
            // The vector keeps its capacity when it shrinks, so only a read larger than those
            // before it allocates.
            buffer_.resize(std::size_t(s.size));
            // SQLite's reads carry an offset and the program's carry -1, so the latter go on from
            // the handle's own position.
            if (s.at >= 0) {
                (void)!::pread(fd(path), buffer_.data(), buffer_.size(), s.at);
            } else {
                (void)!::read(fd(path), buffer_.data(), buffer_.size());
            }
            break;
        case FileStep::Write:
            if (s.at >= 0) {
                (void)!::pwrite(fd(path), s.bytes.constData(), std::size_t(s.bytes.size()), s.at);
            } else {
                (void)!::write(fd(path), s.bytes.constData(), std::size_t(s.bytes.size()));
            }
            break;
        case FileStep::Sync:
            ::fsync(fd(path));
            break;
        case FileStep::DataSync:
            ::fdatasync(fd(path));
            break;
        case FileStep::DirSync:
            syncDirectory(path);
            break;
        case FileStep::Truncate:
            (void)!::ftruncate(fd(path), s.size);
            break;
        case FileStep::Close:
            ::close(fd(path));
            // Taking the newest handle off makes fd() return the one opened before it, if there is
            // one.
            if (!open_[path].empty()) {
                open_[path].pop_back();
            }
            break;
        case FileStep::Rename:
            ::rename(path.c_str(), moved(s.other, from_, to_).c_str());
            break;
        case FileStep::Link:
            ::link(path.c_str(), moved(s.other, from_, to_).c_str());
            break;
        case FileStep::Exchange:
            ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, moved(s.other, from_, to_).c_str(),
                        RENAME_EXCHANGE);
            break;
        case FileStep::Unlink:
            ::unlink(path.c_str());
            break;
        }
    }

    // Only a reference: the caller's list must outlive the Replay, so a temporary will not do.
    const std::vector<FileStep>& steps_;
    std::string from_;
    std::string to_;
    std::map<std::string, std::vector<int>> open_;
    std::vector<int> kept_;
    std::vector<char> buffer_;
};

} // namespace qb::bench
