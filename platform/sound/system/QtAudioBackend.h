#pragma once

#include "platform/sound/AudioBackend.h"

namespace qb {

// The desktop's sound server through Qt Multimedia: the default input and output devices of the
// session (PulseAudio, or PipeWire through its PulseAudio service).
class QtAudioBackend : public AudioBackend {
public:
    std::optional<AudioFormat> inputFormat(AudioFormat wanted) override;
    std::optional<AudioFormat> outputFormat(AudioFormat wanted) override;
    std::unique_ptr<AudioRun> capture(AudioFormat format, Received received,
                                      Failed failed) override;
    std::unique_ptr<AudioRun> play(const Pcm& sound, Ended ended) override;
};

} // namespace qb
