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

// The field cut into square chunks of `chunkCells` cells, each its own mesh (culled on its own).
std::vector<WorldMesh> BuildGround(const WorldSpec& spec, const ReliefModel& relief,
                                   const engine::HeightField& field, int chunkCells);

// One sheet per lake and per river, at the water level: blue-green, lighter and more opaque at
// the rim.
std::vector<WorldMesh> BuildWater(const WorldSpec& spec, const ReliefModel& relief);

}  // namespace worldgen
