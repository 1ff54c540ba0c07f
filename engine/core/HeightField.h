#pragma once
// A height field: a grid of heights over the x/z plane, shared by the terrain
// renderer and the terrain collider. Sample i, j sits at
// (origin.x + i * cellSize, origin.z + j * cellSize); heights are world units.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct HeightField {
    int samplesX = 0;  // along x
    int samplesZ = 0;  // along z
    float cellSize = 1.0f;
    std::vector<float> heights;  // samplesX * samplesZ, row by row along x

    float At(int i, int j) const { return heights[static_cast<size_t>(j) * samplesX + i]; }
    float& At(int i, int j) { return heights[static_cast<size_t>(j) * samplesX + i]; }
    float Width() const { return (samplesX - 1) * cellSize; }
    float Depth() const { return (samplesZ - 1) * cellSize; }
    float MinHeight() const;
    float MaxHeight() const;
    // Bilinear height at local x/z (clamped to the edges).
    float Sample(float x, float z) const;
    glm::vec3 Normal(float x, float z) const;
};

// Rolling hills from value noise: repeatable for a seed.
struct TerrainShape {
    int samples = 129;
    float cellSize = 8.0f;
    float heightScale = 30.0f;
    float featureSize = 160.0f;  // world units of the largest hills
    int octaves = 4;
    uint32_t seed = 7;
};
HeightField GenerateHeightField(const TerrainShape& shape);

}  // namespace engine
