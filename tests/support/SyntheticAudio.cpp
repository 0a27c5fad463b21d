/*
 * Simulates sound devices with no thread and no timer: a run advances only when the test calls
 * feed() or playFrames(), and its callbacks run inside those calls. The caller owns each run,
 * while capture_ and playback_ merely point at the live one. A run enters itself there when built
 * and clears the pointer when destroyed, so the SyntheticAudio must outlive its runs.
 */
#include "tests/support/SyntheticAudio.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qb::test {

class SyntheticAudio::Run : public AudioRun {
public:
    // The slot is a reference to the owner's capture_ or playback_, which is how the destructor
    // can empty it.
    explicit Run(Run*& slot) : slot_(slot) { slot_ = this; }
    ~Run() override { slot_ = nullptr; }

    void pause() override { paused = true; }
    void resume() override { paused = false; }
    qint64 framesDone() const override { return done; }

    Run*& slot_;
    bool paused = false;
    qint64 done = 0;
    Received received;
    Failed failed;
    Pcm sound;
    Ended ended;
};

std::optional<AudioFormat> SyntheticAudio::inputFormat(AudioFormat wanted) {
    asked.push_back(wanted);
    return input;
}

std::optional<AudioFormat> SyntheticAudio::outputFormat(AudioFormat wanted) {
    asked.push_back(wanted);
    return output;
}

std::unique_ptr<AudioRun> SyntheticAudio::capture(AudioFormat format, Received received,
                                                  Failed failed) {
    EXPECT_EQ(capture_, nullptr) << "a second capture while one runs";
    // A refusal uses up refuseStart, so the next try in the device's own format starts.
    if (refuseStart || !input || !(format == *input)) {
        refuseStart = false;
        return nullptr;
    }
    auto run = std::make_unique<Run>(capture_);
    run->received = std::move(received);
    run->failed = std::move(failed);
    return run;
}

std::unique_ptr<AudioRun> SyntheticAudio::play(const Pcm& sound, Ended ended) {
    EXPECT_EQ(playback_, nullptr) << "a second playback while one runs";
    if (refuseStart || !output || !(sound.format() == *output)) {
        refuseStart = false;
        return nullptr;
    }
    auto run = std::make_unique<Run>(playback_);
    run->sound = sound;
    run->ended = std::move(ended);
    return run;
}

bool SyntheticAudio::paused() const {
    // With both running, only the capture's state is told.
    const Run* run = capture_ != nullptr ? capture_ : playback_;
    return run != nullptr && run->paused;
}

void SyntheticAudio::feed(const std::vector<qint16>& samples) {
    ASSERT_NE(capture_, nullptr) << "nothing captures";
    if (capture_->paused) {
        return;
    }
    // Samples are interleaved: 6 samples in 2 channels are 3 frames. They are counted before the
    // callback, which may ask framesDone().
    capture_->done += qint64(samples.size()) / input->channels;
    // Copied because the callback may destroy the run, and the stored function with it.
    const Received received = capture_->received;
    received(samples.data(), qsizetype(samples.size()));
}

void SyntheticAudio::playFrames(qint64 frames) {
    ASSERT_NE(playback_, nullptr) << "nothing plays";
    Run& run = *playback_;
    if (run.paused) {
        return;
    }
    // Never past the end: at frame 900 of 1000, a request for 300 plays 100 frames, which is 200
    // samples in stereo, and ends the run.
    const qint64 to = std::min(run.done + frames, run.sound.frames());
    const Pcm rest = run.sound.from(run.done);
    if (played.isEmpty()) {
        played = Pcm(run.sound.format());
    }
    played.append(rest.samples().data(), qsizetype((to - run.done) * run.sound.format().channels));
    // Set before the callback, after which run may no longer exist.
    run.done = to;
    if (to == run.sound.frames()) {
        // The device may end the run from inside the callback.
        const Ended ended = run.ended;
        ended(true);
    }
}

void SyntheticAudio::playToEnd() {
    ASSERT_NE(playback_, nullptr) << "nothing plays";
    // The whole length is enough from any position, as playFrames() stops at the end. A paused
    // playback stays where it is.
    playFrames(playback_->sound.frames());
}

void SyntheticAudio::failCapture() {
    ASSERT_NE(capture_, nullptr) << "nothing captures";
    const Failed failed = capture_->failed;
    failed();
}

// Failure comes through the same callback as a normal end, with false. A pause does not hold it
// back, and what was played stays in played.
void SyntheticAudio::failPlayback() {
    ASSERT_NE(playback_, nullptr) << "nothing plays";
    const Ended ended = playback_->ended;
    ended(false);
}

} // namespace qb::test
