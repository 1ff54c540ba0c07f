#pragma once
// Twice the clip's rate, for the device's 44.1 kHz: the mixer's own conversion
// leaves a mirror of the clip's top octave above 11 kHz; a long windowed-sinc
// filter here keeps the band and nothing of its mirror.
#include "tools/synth/Buffer.h"

namespace synth {

inline constexpr int DeviceRate = 2 * SampleRate;

// Sample for sample in time: the output's sample 2n is the input's sample n.
Buffer UpsampleTwice(const Buffer& in);

}  // namespace synth
