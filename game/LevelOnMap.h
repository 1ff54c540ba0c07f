#pragma once
// A level's points against the map they are played on: a start off the map drops the predator
// through the world during the opening, an escape point off it can never be reached.
#include <optional>

#include <glm/glm.hpp>

#include "game/LevelData.h"

namespace engine {
class World;
}

// The x/z rectangle the ground covers.
struct MapArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The area of the world's terrain; nothing when the world has none.
std::optional<MapArea> MapAreaOf(engine::World& world);
// The level when its start and escape point lie on the map (or there is no map to check them
// against); otherwise a warning and DefaultLevel(level.id), as for any other bad level file.
LevelData KeepOnMap(LevelData level, const std::optional<MapArea>& map);
