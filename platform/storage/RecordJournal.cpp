/*
 * Frames records into bytes, puts them on disk with a write and an fsync, and parses such bytes
 * back. append() frames into queued_, and sync() passes that queue to write(), either directly or,
 * after writeInBackground(), through the Writer's thread. The Writer's mutex guards what both
 * threads share, while queued_, next_ and generation_ are touched only by the calling thread. The
 * descriptor has no lock of its own, so empty() and remove() wait for the writer to be idle before
 * they close it.
 */
#include "platform/storage/RecordJournal.h"

#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <zlib.h>

namespace qb {
namespace {

// A record: magic, generation, number, length of the payload, checksum of the four before it
// and the payload; then the payload.
constexpr quint32 magic = 0x514a4e31; // "QJN1"
constexpr qsizetype headerSize = 5 * 4;
// A whole note (64 MiB) and its line ends fit; a length beyond is damage.
constexpr quint32 largestPayload = 512u * 1024 * 1024;

// Covers the first 16 header bytes, which leaves out the checksum field itself. Feeding the first
// CRC into the second call gives the same value as one pass over both pieces laid end to end.
quint32 recordChecksum(const char* header, const char* payload, quint32 length) {
    uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(header), 16);
    return quint32(::crc32(crc, reinterpret_cast<const Bytef*>(payload), length));
}

quint32 word(const char* at) {
    return qFromLittleEndian<quint32>(at);
}

void putWord(char* at, quint32 value) {
    qToLittleEndian(value, at);
}

} // namespace

// The thread that writes and syncs what sync() hands over.
struct RecordJournal::Writer {
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable idle;
    // Several sync() calls may add to this before the thread wakes; it then all goes out in one
    // write.
    QByteArray handed;
    // True while a write runs with the mutex released, when handed is already empty.
    bool busy = false;
    // Stays set across later successful writes until a sync() takes it.
    bool failed = false;
    bool stop = false;
    std::thread thread;

    void run(RecordJournal& journal) {
        std::unique_lock lock(mutex);
        while (true) {
            work.wait(lock, [this] { return stop || !handed.isEmpty(); });
            // A stop ends the thread only once nothing is handed over, so pending bytes are still
            // written.
            if (handed.isEmpty()) {
                return;
            }
            const QByteArray bytes = std::exchange(handed, {});
            busy = true;
            // The disk is slow: sync() must be able to take the mutex meanwhile.
            lock.unlock();
            const bool written = journal.write(bytes);
            lock.lock();
            busy = false;
            failed = failed || !written;
            idle.notify_all();
        }
    }
};

RecordJournal::RecordJournal(Files& files, QString path)
    : files_(files), path_(std::move(path)), generation_(QRandomGenerator::global()->generate()) {}

RecordJournal::~RecordJournal() {
    if (writer_) {
        {
            // Set under the mutex, so the thread cannot miss it between testing its condition and
            // going to sleep.
            const std::lock_guard lock(writer_->mutex);
            writer_->stop = true;
        }
        writer_->work.notify_one();
        writer_->thread.join();
    }
    close();
}

void RecordJournal::writeInBackground() {
    if (!writer_) {
        writer_ = std::make_unique<Writer>();
        // Started only after writer_ is set, because the new thread reads it.
        writer_->thread = std::thread([this] { writer_->run(*this); });
    }
}

void RecordJournal::waitForWriter() {
    if (writer_) {
        std::unique_lock lock(writer_->mutex);
        writer_->idle.wait(lock, [this] { return !writer_->busy && writer_->handed.isEmpty(); });
    }
}

quint32 RecordJournal::checksum(const QByteArray& bytes) {
    return quint32(
        ::crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

QList<QByteArray> RecordJournal::records(const QByteArray& bytes) {
    QList<QByteArray> found;
    qsizetype at = 0;
    quint32 generation = 0;
    while (bytes.size() - at >= headerSize) {
        const char* header = bytes.constData() + at;
        const quint32 length = word(header + 12);
        // The length is checked against the bytes left before the checksum reads that many. The
        // first record must be number 0 and its generation is taken as found; later ones must
        // match it and count up.
        if (word(header) != magic || length == 0 || length > largestPayload ||
            quint64(bytes.size() - at - headerSize) < length ||
            (found.isEmpty()
                 ? word(header + 8) != 0
                 : word(header + 4) != generation || word(header + 8) != quint32(found.size())) ||
            recordChecksum(header, header + headerSize, length) != word(header + 16)) {
            break;
        }
        generation = word(header + 4);
        found.append(bytes.mid(at + headerSize, length));
        // Payloads of 5 and 3 bytes put headers at 0 and 25, and the reading ends at 48.
        at += headerSize + length;
    }
    return found;
}

void RecordJournal::append(const QByteArray& record) {
    char header[headerSize];
    putWord(header, magic);
    putWord(header + 4, generation_);
    putWord(header + 8, next_++);
    putWord(header + 12, quint32(record.size()));
    // Comes last, since it covers the four words above.
    putWord(header + 16, recordChecksum(header, record.constData(), quint32(record.size())));
    queued_.append(header, headerSize);
    queued_.append(record);
}

bool RecordJournal::open() {
    if (fd_ >= 0) {
        return true;
    }
    SysCalls& sys = files_.sysCalls();
    // O_TRUNC drops whatever an earlier run left, so those records have to be read before the
    // first write.
    fd_ = sys.open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                   0644);
    if (fd_ < 0) {
        return false;
    }
    if (sys.fsync(fd_) != 0 || !files_.syncDirectoryOf(path_)) {
        // Leaves fd_ at -1, so the next write tries the whole opening again.
        close();
        return false;
    }
    return true;
}

void RecordJournal::close() {
    if (fd_ >= 0) {
        files_.sysCalls().close(fd_);
        fd_ = -1;
    }
}

bool RecordJournal::sync() {
    if (writer_) {
        const std::lock_guard lock(writer_->mutex);
        const bool failed = std::exchange(writer_->failed, false);
        if (!queued_.isEmpty()) {
            writer_->handed.append(std::exchange(queued_, {}));
            writer_->work.notify_one();
        }
        return !failed;
    }
    return queued_.isEmpty() || write(std::exchange(queued_, {}));
}

bool RecordJournal::write(const QByteArray& bytes) {
    if (!open()) {
        return false;
    }
    SysCalls& sys = files_.sysCalls();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            sys.write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        // Zero counts as failure too, or the loop would never end; a short write just continues
        // from done.
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return sys.fsync(fd_) == 0;
}

bool RecordJournal::empty() {
    waitForWriter();
    queued_.clear();
    // With the descriptor closed, open() below cannot return early and truncates the file.
    close();
    ++generation_;
    // A reader accepts only number 0 at the start of a file.
    next_ = 0;
    return open();
}

bool RecordJournal::remove() {
    waitForWriter();
    queued_.clear();
    close();
    next_ = 0;
    return files_.remove(path_);
}

} // namespace qb
