#pragma once

#include "platform/storage/SysCalls.h"

#include <QList>

#include <cerrno>
#include <cstddef>
#include <optional>

namespace qb {

// The real system calls, of which one chosen call fails. Calls of every kind are counted together,
// in the order they are made, so that a test can move the failure through every step of an
// operation: failCall(1), failCall(2), ... until the operation no longer reaches the failing call.
//
// While a FailingVfs lives, SQLite's writes, syncs, truncations and deletions are calls of this
// machine too, of kinds of their own.
class FailingSysCalls : public SysCalls {
public:
    enum class Call {
        Open,
        Read,
        Write,
        Fsync,
        Close,
        Rename,
        Link,
        Exchange,
        Unlink,
        DatabaseWrite,
        DatabaseSync,
        DatabaseTruncate,
        DatabaseDelete,
        // The sync of the directory that SQLite asks for after a journal's deletion.
        DatabaseDirectorySync,
    };

    // The nth call from now (1: the next one) fails with the error and does nothing, except a
    // close, which releases the descriptor as the system does even when it reports an error.
    // Starts the count afresh; 0 makes no call fail.
    void failCall(int n, int error = EIO);
    // The first call of that kind from now fails with the error; starts the count afresh.
    void failFirst(Call call, int error = EIO);
    // The first call of that kind made after the first call of the kind after fails, as the sync
    // of a directory after a file was deleted from it; starts the count afresh.
    void failFirstAfter(Call after, Call call, int error = EIO);
    // Every call of that kind from now fails with the error, as a fault that does not pass; starts
    // the count afresh.
    void failEvery(Call call, int error = EIO);
    // Calls made since construction or the last failCall.
    int calls() const { return int(history_.size()); }
    // The kind of each of those calls, in order.
    const QList<Call>& history() const { return history_; }
    // The kind of the call that was made to fail, once it has been made.
    std::optional<Call> failed() const { return failed_; }
    // Every swap of two names is refused as a file system that cannot swap them refuses it (with
    // EINVAL), apart from any failure chosen; kept across the count's starts.
    void refuseExchanges(bool refused) { refuseExchanges_ = refused; }
    // Lets each write take at most this many bytes, as a nearly full disk may; 0: no limit.
    void limitWrites(std::size_t bytes) { writeLimit_ = bytes; }

    int open(const char* path, int flags, int mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int link(const char* from, const char* to) override;
    int exchange(const char* a, const char* b) override;
    int unlink(const char* path) override;

    // Counts the call; true when it is the one to fail, with errno set.
    bool failsNow(Call call);

private:
    QList<Call> history_;
    int failAt_ = 0;
    std::optional<Call> failKind_;
    std::optional<Call> afterKind_;
    std::optional<Call> everyKind_;
    bool afterSeen_ = false;
    int error_ = EIO;
    std::optional<Call> failed_;
    std::size_t writeLimit_ = 0;
    bool refuseExchanges_ = false;
};

} // namespace qb
