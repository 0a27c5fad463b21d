/*
 * Puts a check in front of each system call: failsNow() records the call and decides by the rule
 * in force whether it fails. A failing call returns -1 with errno set and does not reach the real
 * one, except for close. The fail functions each replace the rule set before.
 */
#include "tests/support/FailingSysCalls.h"

#include <algorithm>

namespace qb {

// Clears the rules by kind as well, so that only one is in force. The write limit and the refusal
// of exchanges stay as they are.
void FailingSysCalls::failCall(int n, int error) {
    history_.clear();
    failAt_ = n;
    failKind_.reset();
    afterKind_.reset();
    everyKind_.reset();
    afterSeen_ = false;
    error_ = error;
    failed_.reset();
}

void FailingSysCalls::failFirst(Call call, int error) {
    // Has to come first, as it clears the kinds. A count of 0 matches no call, because the call is
    // recorded before it is compared.
    failCall(0, error);
    failKind_ = call;
}

void FailingSysCalls::failEvery(Call call, int error) {
    failCall(0, error);
    everyKind_ = call;
}

void FailingSysCalls::failFirstAfter(Call after, Call call, int error) {
    failFirst(call, error);
    afterKind_ = after;
}

bool FailingSysCalls::failsNow(Call call) {
    history_.append(call);
    // Taken before the call itself is noted, so a call does not count as coming after itself: with
    // Fsync for both kinds, the second fsync fails.
    const bool reached = !afterKind_ || afterSeen_;
    if (afterKind_ && call == *afterKind_) {
        afterSeen_ = true;
    }
    const bool chosen = everyKind_  ? call == *everyKind_
                        : failKind_ ? reached && call == *failKind_ && !failed_
                                    : calls() == failAt_;
    if (!chosen) {
        return false;
    }
    failed_ = call;
    errno = error_;
    return true;
}

int FailingSysCalls::open(const char* path, int flags, int mode) {
    return failsNow(Call::Open) ? -1 : SysCalls::open(path, flags, mode);
}

ssize_t FailingSysCalls::read(int fd, void* buffer, size_t size) {
    return failsNow(Call::Read) ? -1 : SysCalls::read(fd, buffer, size);
}

ssize_t FailingSysCalls::write(int fd, const void* buffer, size_t size) {
    if (failsNow(Call::Write)) {
        return -1;
    }
    // With a limit of 10, a caller writing 25 bytes gets 10, 10 and 5 if it goes on with the rest
    // each time.
    return SysCalls::write(fd, buffer, writeLimit_ == 0 ? size : std::min(size, writeLimit_));
}

int FailingSysCalls::fsync(int fd) {
    return failsNow(Call::Fsync) ? -1 : SysCalls::fsync(fd);
}

int FailingSysCalls::close(int fd) {
    if (failsNow(Call::Close)) {
        SysCalls::close(fd);
        // The real close may have changed errno, so the chosen error is set again.
        errno = error_;
        return -1;
    }
    return SysCalls::close(fd);
}

int FailingSysCalls::rename(const char* from, const char* to) {
    return failsNow(Call::Rename) ? -1 : SysCalls::rename(from, to);
}

int FailingSysCalls::link(const char* from, const char* to) {
    return failsNow(Call::Link) ? -1 : SysCalls::link(from, to);
}

int FailingSysCalls::exchange(const char* a, const char* b) {
    if (failsNow(Call::Exchange)) {
        return -1;
    }
    // Comes after failsNow(), so a refused exchange is still counted, but it does not show in
    // failed().
    if (refuseExchanges_) {
        errno = EINVAL;
        return -1;
    }
    return SysCalls::exchange(a, b);
}

int FailingSysCalls::unlink(const char* path) {
    return failsNow(Call::Unlink) ? -1 : SysCalls::unlink(path);
}

} // namespace qb
