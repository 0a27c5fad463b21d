#pragma once

#include "platform/sound/Pcm.h"

namespace qb::test {

// A sine tone in every channel of the format.
Pcm tone(AudioFormat format, double hertz, double seconds, double amplitude = 12000);
// The frequency of the first channel, from its rising zero crossings; 0 for silence.
double frequencyOf(const Pcm& sound);
// The root mean square of all samples.
double loudnessOf(const Pcm& sound);

} // namespace qb::test
