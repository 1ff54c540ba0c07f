#pragma once
// Shaped noise: the raw material of whooshes, wind, rustles, crunches and splashes.
#include "tools/synth/Buffer.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Rng.h"

namespace synth {

enum class NoiseBand { Low, Band, High };

// White noise through a state-variable filter whose cutoff follows `hz` and
// whose loudness follows `level` (both over seconds).
Buffer ShapedNoise(double seconds, NoiseBand band, const Curve& hz, double q, const Curve& level, Rng& rng);

// A dry, short burst: a crackle of `grains` tiny clicks spread over `seconds`,
// band-passed at `hz`. Crunches, cracks and leaves.
Buffer Crackle(double seconds, int grains, double hz, double q, Rng& rng);

}  // namespace synth
