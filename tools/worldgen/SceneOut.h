#pragma once
// The template that places a built map in a scene: the terrain (heights and ground collider), the
// ground, plant, landmark and water models, the water trigger volumes on the layer "Water", the
// landmarks' solid parts and the start points under "InitPoint".
#include <nlohmann/json.hpp>

#include "tools/worldgen/Flora.h"
#include "tools/worldgen/Relief.h"

namespace worldgen {

// Resource paths of what the tool writes for a map called `name`.
struct WorldPaths {
    std::string heights, ground, flora, landmarks, water;
    explicit WorldPaths(const std::string& name);
};

// Two metres of volume above the water, so a predator standing at the shore is in it.
inline constexpr float TriggerAbove = 3.0f;

// Bodies stand this far above the sampled ground: the ground collider's triangles may bulge a
// little over the heights between samples, and a body started inside it would be thrown out.
inline constexpr float StandClearance = 0.1f;

// `field` is the terrain as sampled: start points stand on it.
nlohmann::json WriteWorldTemplate(const WorldSpec& spec, const ReliefModel& relief,
                                  const engine::HeightField& field, const Flora& flora);

// The heights as the Terrain component reads them.
nlohmann::json WriteHeights(const engine::HeightField& field);

}  // namespace worldgen
