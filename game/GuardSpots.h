#pragma once
// Where a level's guards stand on the map, before the ground gives them a height.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/LevelData.h"

struct GuardSpot {
    std::string animal;
    glm::vec2 at{0.0f};
};

// Groups without a share of the way are spread along it, from a third of it to near the goal,
// on alternating sides; a group with one stands there as a pack around a point of the way.
std::vector<GuardSpot> GuardSpots(const LevelData& level);
