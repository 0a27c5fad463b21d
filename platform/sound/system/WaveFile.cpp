/*
 * Decodes and encodes sound files held in byte arrays, by giving libsndfile a set of callbacks in
 * place of a real file. Both directions put a Memory on the stack, pass its address as the user
 * pointer, and close the handle before that Memory goes away. The callbacks share its position,
 * which reads, writes and seeks move.
 */
#include "platform/sound/system/WaveFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qb {
namespace {

// The bytes libsndfile reads from or writes into, with its position.
struct Memory {
    QByteArray bytes;
    sf_count_t position = 0;
};

Memory& memoryOf(void* user) {
    return *static_cast<Memory*>(user);
}

sf_count_t lengthOf(void* user) {
    return memoryOf(user).bytes.size();
}

// Any whence other than SEEK_CUR and SEEK_END counts from the start. In 100 bytes, SEEK_END with
// -10 gives 90. A target before the start is refused and leaves the position alone; one past the
// end is accepted.
sf_count_t seekTo(sf_count_t offset, int whence, void* user) {
    Memory& m = memoryOf(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) {
        base = m.position;
    } else if (whence == SEEK_END) {
        base = m.bytes.size();
    }
    const sf_count_t to = base + offset;
    if (to < 0) {
        return -1;
    }
    m.position = to;
    return to;
}

sf_count_t readFrom(void* buffer, sf_count_t count, void* user) {
    Memory& m = memoryOf(user);
    // The position may lie past the end after a seek; this then gives 0 rather than a negative
    // count.
    const sf_count_t available = std::max<sf_count_t>(0, m.bytes.size() - m.position);
    const sf_count_t n = std::min(count, available);
    if (n > 0) {
        std::memcpy(buffer, m.bytes.constData() + m.position, size_t(n));
        m.position += n;
    }
    return n;
}

sf_count_t writeInto(const void* buffer, sf_count_t count, void* user) {
    Memory& m = memoryOf(user);
    const sf_count_t end = m.position + count;
    // Grows only when the write passes the end. Writing over earlier bytes, as when libsndfile
    // goes back to complete the header, keeps the length.
    if (end > m.bytes.size()) {
        m.bytes.resize(qsizetype(end));
    }
    std::memcpy(m.bytes.data() + m.position, buffer, size_t(count));
    m.position += count;
    return count;
}

sf_count_t tellOf(void* user) {
    return memoryOf(user).position;
}

bool floatingPoint(const SF_INFO& info) {
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

// libsndfile turns whole-number samples of any width into 16-bit ones itself, but leaves floating
// ones from -1 to 1 unscaled; those are scaled here.
sf_count_t readFloats(SNDFILE* file, std::vector<qint16>& samples, sf_count_t frames) {
    std::vector<float> read(samples.size());
    const sf_count_t got = sf_readf_float(file, read.data(), frames);
    std::transform(read.begin(), read.end(), samples.begin(), [](float v) {
        // 0.5 becomes 16384 and -1.0 becomes -32768, but 1.0 would be 32768, one more than 16 bits
        // hold, so it is clamped to 32767.
        return qint16(std::clamp(std::lround(double(v) * 32768.0), -32768L, 32767L));
    });
    return got;
}

// The order is that of the struct's fields: length, seek, read, write, tell.
SF_VIRTUAL_IO memoryIo() {
    return SF_VIRTUAL_IO{&lengthOf, &seekTo, &readFrom, &writeInto, &tellOf};
}

} // namespace

std::optional<Pcm> WaveFile::decode(const QByteArray& bytes) {
    Memory memory{bytes, 0};
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::optional<Pcm> sound;
    if (info.channels > 0 && info.samplerate > 0 && info.frames >= 0) {
        std::vector<qint16> samples(size_t(info.frames * info.channels));
        const sf_count_t got = std::max<sf_count_t>(
            0, floatingPoint(info) ? readFloats(file, samples, info.frames)
                                   : sf_readf_short(file, samples.data(), info.frames));
        // The header can announce more frames than can be read: with 900 stereo frames read out of
        // 1000, 1800 samples remain.
        samples.resize(size_t(got * info.channels));
        sound = Pcm(AudioFormat{info.samplerate, info.channels}, std::move(samples));
    }
    sf_close(file);
    return sound;
}

std::optional<QByteArray> WaveFile::encode(const Pcm& sound) {
    Memory memory;
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    info.samplerate = sound.format().sampleRate;
    info.channels = sound.format().channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (sf_format_check(&info) == 0) {
        return std::nullopt;
    }
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (file == nullptr) {
        return std::nullopt;
    }
    const sf_count_t put = sf_writef_short(file, sound.samples().data(), sound.frames());
    // Closing completes the file's header, so the bytes are taken only afterwards, and a failed
    // close counts as a failed encoding.
    const bool closed = sf_close(file) == 0;
    if (put != sound.frames() || !closed) {
        return std::nullopt;
    }
    return memory.bytes;
}

} // namespace qb
