#pragma once
// The two music loops. Both loop without a seam: every note, echo and
// reverb tail that runs past the end is heard again at the start.
#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

// Calm: a warm pad, a marimba melody and a breath of wind, in D dorian.
Buffer MenuMusic(Rng& rng);
// Adventurous: hide drums, a plucked bass, horns and a flute, in A minor.
Buffer DayMapMusic(Rng& rng);

}  // namespace synth
