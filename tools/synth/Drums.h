#pragma once
// Skins, shakers and falls: untuned hits for the music and the effects.
#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

// A big low drum: a fast pitch drop into a round boom.
Buffer Kick(float velocity);
// A hide drum tuned near `hz`.
Buffer Tom(double hz, float velocity, Rng& rng);
// Seeds in a gourd.
Buffer Shaker(float velocity, Rng& rng);
// A flat hand on a frame drum.
Buffer Slap(float velocity, Rng& rng);
// A heavy body hitting the ground; `hz` is the boom's pitch at rest.
Buffer Thud(double hz, double seconds, float velocity, Rng& rng);

}  // namespace synth
