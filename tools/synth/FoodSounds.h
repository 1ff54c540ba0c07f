#pragma once
// Handling, eating and drinking.
#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

Buffer FoodPickup(Rng& rng);
Buffer FoodDrop(Rng& rng);
Buffer Chewing(Rng& rng);
Buffer Lapping(Rng& rng);
Buffer MealFinished(Rng& rng);

}  // namespace synth
