#pragma once

#include "platform/sound/Pcm.h"

#include <functional>
#include <memory>
#include <optional>

namespace qb {

// A capture or a playback under way; destroying it stops it and no callback of it comes after.
class AudioRun {
public:
    virtual ~AudioRun() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Frames handed to the output so far (a playback) or taken from the input (a capture).
    virtual qint64 framesDone() const = 0;
};

// The sound devices of the desktop: the default input and output. The program uses the desktop's
// sound server; tests feed and drain a synthetic one. Callbacks come from the event loop, never
// from inside the call that started the run.
class AudioBackend {
public:
    using Received = std::function<void(const qint16* samples, qsizetype count)>;
    // true: everything was played; false: the device gave up.
    using Ended = std::function<void(bool completed)>;
    using Failed = std::function<void()>;

    virtual ~AudioBackend() = default;

    // The format nearest to the one wanted that the default input or output device takes; none
    // when there is no such device.
    virtual std::optional<AudioFormat> inputFormat(AudioFormat wanted) = 0;
    virtual std::optional<AudioFormat> outputFormat(AudioFormat wanted) = 0;

    // Starts capturing in a format inputFormat gave; whole frames go to received as they come.
    // failed is called when the device stops on its own. Null when the capture cannot start.
    virtual std::unique_ptr<AudioRun> capture(AudioFormat format, Received received,
                                              Failed failed) = 0;
    // Starts playing the sound, which is in a format outputFormat gave. Null when it cannot start.
    virtual std::unique_ptr<AudioRun> play(const Pcm& sound, Ended ended) = 0;
};

} // namespace qb
