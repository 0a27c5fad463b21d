#pragma once

#include "platform/sound/AudioBackend.h"
#include "platform/sound/WaveCodec.h"

#include <QString>

#include <memory>

namespace qb {

class SoundModule;

// The program's sound: the sound module loaded from its file the first time a device or a wave
// file is asked for, so that a start that never opens a vocal comment never loads the sound
// libraries. A module that cannot be loaded is reported once and leaves no device and no codec:
// comments cannot be recorded, played or read, as without a sound device.
class LazySound : public AudioBackend {
public:
    explicit LazySound(QString modulePath);
    ~LazySound() override;
    LazySound(const LazySound&) = delete;
    LazySound& operator=(const LazySound&) = delete;

    std::optional<AudioFormat> inputFormat(AudioFormat wanted) override;
    std::optional<AudioFormat> outputFormat(AudioFormat wanted) override;
    std::unique_ptr<AudioRun> capture(AudioFormat format, Received received,
                                      Failed failed) override;
    std::unique_ptr<AudioRun> play(const Pcm& sound, Ended ended) override;

    // The module's codec, loading it when first called.
    const WaveCodec& codec() const { return codec_; }
    // Whether the module has been loaded (by a call above).
    bool loaded() const { return module_ != nullptr; }

private:
    SoundModule* module();

    QString modulePath_;
    bool tried_ = false;
    std::unique_ptr<SoundModule> module_;
    WaveCodec codec_;
};

} // namespace qb
