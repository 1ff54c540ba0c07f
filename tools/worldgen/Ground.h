#pragma once
// The ground's drawable form and the water sheets over the lakes and rivers.
#include <vector>

#include "engine/core/HeightField.h"
#include "tools/worldgen/Geometry.h"
#include "tools/worldgen/Relief.h"

namespace worldgen {

// Ground colour at a point: grass that varies, dry patches, darker and muddier near water, rock
// on steep or high ground with lighter tops.
glm::vec3 GroundColour(const WorldSpec& spec, const ReliefModel& relief, float x, float z, float height,
                       const glm::vec3& normal);

// A piece of the ground and its coarser levels (empty for the apron's pieces, coarse already).
struct GroundChunk {
    WorldMesh mesh;
    std::vector<WorldMesh> coarser;
};

// The field cut into square chunks of `chunkCells` cells, each its own mesh (culled on its own).
// Level k of a chunk takes every 2^k-th sample inside it but keeps every sample of its edge, so
// chunks of any two levels meet without a crack.
std::vector<GroundChunk> BuildGround(const WorldSpec& spec, const ReliefModel& relief,
                                     const engine::HeightField& field, int chunkCells, int levels = 1);

// One sheet per lake and per river, at the water level: blue-green, lighter and more opaque at
// the rim.
std::vector<WorldMesh> BuildWater(const WorldSpec& spec, const ReliefModel& relief);

}  // namespace worldgen
