/*
 * Forwards each call to the system function of the same purpose and returns its result unchanged,
 * so short writes, interruptions and errno are left to the caller.
 */
#include "platform/storage/SysCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qb {

int SysCalls::open(const char* path, int flags, int mode) {
    return ::open(path, flags, mode);
}
ssize_t SysCalls::read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t SysCalls::write(int fd, const void* buffer, size_t size) {
    return ::write(fd, buffer, size);
}
int SysCalls::fsync(int fd) {
    return ::fsync(fd);
}
int SysCalls::close(int fd) {
    return ::close(fd);
}
int SysCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SysCalls::link(const char* from, const char* to) {
    return ::link(from, to);
}
// AT_FDCWD resolves relative paths against the working directory, as the plain calls do. Both
// names must exist.
int SysCalls::exchange(const char* a, const char* b) {
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
}
int SysCalls::unlink(const char* path) {
    return ::unlink(path);
}

} // namespace qb
