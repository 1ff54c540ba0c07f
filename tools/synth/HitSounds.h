#pragma once
// What an attack meets: flesh by the weight behind it, or only air; and the
// predator's own pain when it is bitten.
#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

// The paw's blow, the other of the two attacks: claws through the air.
Buffer PawSwipe(Rng& rng);
// An attack that met nothing.
Buffer MissWhoosh(Rng& rng);
// The blow landing, by the animal's size: a hare, a deer or a wolf, a mammoth.
Buffer LightImpact(Rng& rng);
Buffer MediumImpact(Rng& rng);
Buffer HeavyImpact(Rng& rng);
// The predator bitten: a short pained snarl over the blow.
Buffer PredatorHurt(Rng& rng);

}  // namespace synth
