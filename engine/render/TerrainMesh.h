#pragma once
// The drawable form of a height field: vertex-coloured by height and slope
// (sand near the water line, rock on steep slopes, grass elsewhere) and cut
// into square chunks, each with its own index range and bounds, so the
// renderer culls the parts of a large map that are out of view.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/HeightField.h"
#include "engine/render/Frustum.h"

namespace engine {

struct TerrainColoring {
    glm::vec3 grassColor{0.36f, 0.55f, 0.24f};
    glm::vec3 rockColor{0.50f, 0.47f, 0.43f};
    glm::vec3 sandColor{0.82f, 0.75f, 0.55f};
    float waterHeight = 0.0f;  // world height of the water surface
    float sandBand = 2.5f;     // sand reaches this far above the water
    float rockSlope = 35.0f;   // degrees from flat where rock takes over

    bool operator==(const TerrainColoring&) const = default;
};

// Colour for a point at a world height with a unit surface normal.
glm::vec3 TerrainColorAt(float worldHeight, const glm::vec3& normal, const TerrainColoring& coloring);

struct TerrainVertex {
    glm::vec3 position;  // local to the terrain node
    glm::vec3 normal;
    uint8_t color[4];
};

struct TerrainChunk {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Bounds localBounds;
};

struct TerrainMeshData {
    std::vector<TerrainVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<TerrainChunk> chunks;
};

inline constexpr int TerrainChunkCells = 32;

// baseHeight is the terrain node's world height (for the colouring).
TerrainMeshData BuildTerrainMesh(const HeightField& field, const TerrainColoring& coloring, float baseHeight);

}  // namespace engine
