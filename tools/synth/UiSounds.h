#pragma once
// Button feedback: short, soft and never tiring to hear a hundred times.
#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

// A light, high wooden click for in-game buttons.
Buffer SoftClick(Rng& rng);
// A lower, rounder knock for the shell's buttons.
Buffer WoodKnock(Rng& rng);
// A sparkling two-note chime that promises a reward.
Buffer RewardSparkle(Rng& rng);

}  // namespace synth
