#pragma once
// The wild around the player: one-shots dropped into the battle at random.
#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

Buffer Birdsong(Rng& rng);
Buffer WindGust(Rng& rng);
Buffer DistantRoar(Rng& rng);
Buffer Crickets(Rng& rng);
Buffer Brook(Rng& rng);
Buffer BranchSnap(Rng& rng);
// The map's continuous bed under all of them: wind, water, birds and insects, a seamless loop.
Buffer WildBed(Rng& rng);

}  // namespace synth
