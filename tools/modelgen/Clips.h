#pragma once
// Animation clips for a creature's rig, made from its gait figures: the engine's JSON clip files
// (assets/Animations/README.md), one per clip name the description asks for.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/modelgen/Creature.h"

namespace modelgen {

// Clip names the tool knows: "Idle", "Walk", "Run", "Attack", "AttackPaw", "Jump", "Eating",
// "Rest", "Death". Throws for another name.
nlohmann::json MakeClip(const Creature& creature, const ClipSpec& clip);

}  // namespace modelgen
