/*
 * Turns a height field into a coloured, indexed triangle mesh split into chunks. The chunks share
 * one vertex grid, but each has its own contiguous index range and bounds, so it can be culled and
 * drawn separately. Positions stay local to the terrain; baseHeight affects only the colours.
 */
#include "engine/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Small per-vertex brightness jitter so flat grass does not look like paint.
constexpr float GrassJitter = 0.06f;
// How wide the blend between two ground kinds is.
constexpr float SlopeBlend = 0.06f;

float Hash(int i, int j) {
    // Unsigned multiplication wraps on overflow, so a given sample gets the same value in 0..1 on
    // each rebuild and its brightness does not flicker.
    uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

glm::vec3 TerrainColorAt(float worldHeight, const glm::vec3& normal, const TerrainColoring& c) {
    float slope = 1.0f - std::clamp(normal.y, 0.0f, 1.0f);
    // Slope is measured as 1 - cosine, so the angle is converted likewise: 40 degrees gives about
    // 0.234, and rock blends in from 0.174 to 0.294.
    float rockStart = 1.0f - std::cos(glm::radians(c.rockSlope));
    float rock = glm::smoothstep(rockStart - SlopeBlend, rockStart + SlopeBlend, slope);
    float sandTop = c.waterHeight + c.sandBand;
    // With water at 2 and a band of 1, sand is full up to 2.7 and gone at 3.
    float sand = 1.0f - glm::smoothstep(sandTop - c.sandBand * 0.3f, sandTop, worldHeight);
    glm::vec3 ground = glm::mix(c.grassColor, c.sandColor, sand);
    // Rock is mixed in last, so it covers steep sand as well as steep grass.
    return glm::mix(ground, c.rockColor, rock);
}

TerrainMeshData BuildTerrainMesh(const HeightField& field, const TerrainColoring& coloring,
                                 float baseHeight) {
    TerrainMeshData out;
    const int nx = field.samplesX;
    const int nz = field.samplesZ;
    // Fewer than two samples on a side form no cell. The empty result has no indices, which
    // TerrainCache::Acquire answers with nullptr.
    if (nx < 2 || nz < 2 || field.heights.size() < static_cast<size_t>(nx) * nz) return out;

    out.vertices.reserve(static_cast<size_t>(nx) * nz);
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            glm::vec3 p(i * field.cellSize, field.At(i, j), j * field.cellSize);
            glm::vec3 n = field.Normal(p.x, p.z);
            glm::vec3 color = TerrainColorAt(baseHeight + p.y, n, coloring);
            // The factor runs from 0.94 to 1.06; ToByte clamps whatever this pushes above 1.
            color *= 1.0f + (Hash(i, j) - 0.5f) * 2.0f * GrassJitter;
            TerrainVertex v{p, n, {ToByte(color.x), ToByte(color.y), ToByte(color.z), 255}};
            out.vertices.push_back(v);
        }
    }

    const int cellsX = nx - 1;
    const int cellsZ = nz - 1;
    out.indices.reserve(static_cast<size_t>(cellsX) * cellsZ * 6);
    for (int cz = 0; cz < cellsZ; cz += TerrainChunkCells) {
        for (int cx = 0; cx < cellsX; cx += TerrainChunkCells) {
            TerrainChunk chunk;
            chunk.firstIndex = static_cast<uint32_t>(out.indices.size());
            glm::vec3 lo(std::numeric_limits<float>::max());
            glm::vec3 hi(std::numeric_limits<float>::lowest());
            // The last chunk along each axis is cut short when the cells do not divide evenly.
            int ex = std::min(cx + TerrainChunkCells, cellsX);
            int ez = std::min(cz + TerrainChunkCells, cellsZ);
            for (int j = cz; j < ez; ++j) {
                for (int i = cx; i < ex; ++i) {
                    uint32_t a = static_cast<uint32_t>(j * nx + i);
                    uint32_t b = a + 1;
                    uint32_t c = a + static_cast<uint32_t>(nx);
                    uint32_t d = c + 1;
                    // Upward faces: cross(b - a, c - a) points along +y.
                    out.indices.insert(out.indices.end(), {a, c, b, b, c, d});
                }
            }
            // The ends are inclusive here, unlike in the cell loop, because the last cell's far
            // corners lie one sample further on. Neighbouring chunks therefore both count their
            // common edge.
            for (int j = cz; j <= ez; ++j) {
                for (int i = cx; i <= ex; ++i) {
                    const glm::vec3& p = out.vertices[static_cast<size_t>(j) * nx + i].position;
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            }
            chunk.indexCount = static_cast<uint32_t>(out.indices.size()) - chunk.firstIndex;
            chunk.localBounds = {lo, hi};
            out.chunks.push_back(chunk);
        }
    }
    return out;
}

}  // namespace engine
