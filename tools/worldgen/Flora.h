#pragma once
// Trees, boulders and landmarks, baked into square tiles of the map (one mesh each) so that a
// forest costs a handful of draws, not one per trunk. Each tile also comes in coarser levels of
// detail, for the game to draw when the tile is far.
#include <string>
#include <vector>

#include "tools/worldgen/Geometry.h"
#include "tools/worldgen/Relief.h"

namespace worldgen {

// Plant tiles come at this many levels of detail: the full one and ever coarser ones.
inline constexpr int PlantLevels = 3;

struct Tile {
    std::string name;
    WorldMesh mesh;
    // Levels 1, 2, ... of a plant tile (none for landmarks); a far level may be empty.
    std::vector<WorldMesh> coarser;
};

// A solid part of a landmark, for the physics: a box standing on its base.
struct Solid {
    std::string name;
    Place place;  // position of the base centre, size in scale
};

struct Flora {
    std::vector<Tile> tiles;      // trees and rocks
    std::vector<Tile> landmarks;  // one mesh each, named after the landmark
    std::vector<Solid> solids;
    int trees = 0, rocks = 0;
};

Flora BuildFlora(const WorldSpec& spec, const ReliefModel& relief, float tileSize);

}  // namespace worldgen
