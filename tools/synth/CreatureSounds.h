#pragma once
// Cries of the predator and of its prey.
#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

// The Roar button's roar; the attack is a bite.
Buffer PredatorRoar(Rng& rng);
Buffer PredatorBite(Rng& rng);
Buffer PredatorJump(Rng& rng);
Buffer PredatorDeath(Rng& rng);
// An animal breaking into its run, of no one size.
Buffer PreyAlarm(Rng& rng);
// The death of any enemy.
Buffer AnimalFall(Rng& rng);

// The shell's idle voices of the predator.
Buffer PredatorPurr(Rng& rng);
Buffer PredatorGrunt(Rng& rng);
Buffer PredatorChuff(Rng& rng);
Buffer PredatorGrowl(Rng& rng);

}  // namespace synth
