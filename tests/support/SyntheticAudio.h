#pragma once

#include "platform/sound/AudioBackend.h"

#include <optional>
#include <vector>

namespace qb::test {

// Sound devices a test drives by hand: it says which devices exist and in what formats, feeds the
// running capture with samples and lets the running playback finish. What was played is kept.
class SyntheticAudio : public AudioBackend {
public:
    // The formats the devices take; none: there is no such device. Each takes only its own format,
    // whatever is asked for.
    std::optional<AudioFormat> input = AudioFormat{22050, 1};
    std::optional<AudioFormat> output = AudioFormat{44100, 2};
    // Makes the next capture or playback refuse to start.
    bool refuseStart = false;

    std::optional<AudioFormat> inputFormat(AudioFormat wanted) override;
    std::optional<AudioFormat> outputFormat(AudioFormat wanted) override;
    std::unique_ptr<AudioRun> capture(AudioFormat format, Received received,
                                      Failed failed) override;
    std::unique_ptr<AudioRun> play(const Pcm& sound, Ended ended) override;

    bool capturing() const { return capture_ != nullptr; }
    bool playing() const { return playback_ != nullptr; }
    bool paused() const;
    // Hands the samples to the running capture, as the input device would.
    void feed(const std::vector<qint16>& samples);
    // The running playback takes this many more frames, or plays to its end.
    void playFrames(qint64 frames);
    void playToEnd();
    // The running device gives up.
    void failCapture();
    void failPlayback();

    // Everything played so far, in the output format, one playback after another.
    Pcm played;
    // The wanted formats asked for, in order.
    std::vector<AudioFormat> asked;

private:
    class Run;

    Run* capture_ = nullptr;
    Run* playback_ = nullptr;
};

} // namespace qb::test
