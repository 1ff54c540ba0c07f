#pragma once
// The map's ground: the height at any point (plain, hills, rim, mounds, with lakes and rivers
// carved in) and the distance from a point to the nearest water's edge.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/HeightField.h"
#include "tools/worldgen/WorldSpec.h"

namespace worldgen {

// A river smoothed into a dense polyline.
std::vector<glm::vec2> RiverPath(const River& river);

class ReliefModel {
public:
    explicit ReliefModel(const WorldSpec& spec);

    float Height(float x, float z) const;
    // Distance to the nearest shore: negative inside the water.
    float WaterDistance(float x, float z) const;
    const std::vector<std::vector<glm::vec2>>& RiverPaths() const { return paths; }

    // Sampled over the whole map, as the Terrain component loads it.
    engine::HeightField Sample() const;

private:
    float Natural(float x, float z) const;
    static float RiverDistance(const std::vector<glm::vec2>& path, glm::vec2 p);

    const WorldSpec& spec;
    std::vector<std::vector<glm::vec2>> paths;
};

}  // namespace worldgen
