#pragma once

#include <sys/types.h>

namespace qb {

// The system calls through which every file of the program is written. A test replaces them to make
// one call fail and checks that the old file is still intact.
class SysCalls {
public:
    virtual ~SysCalls() = default;
    virtual int open(const char* path, int flags, int mode);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* buffer, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int link(const char* from, const char* to);
    // Swaps the names of two files in one step; fails with EINVAL or ENOSYS where the file system
    // or the system cannot.
    virtual int exchange(const char* a, const char* b);
    virtual int unlink(const char* path);
};

} // namespace qb
