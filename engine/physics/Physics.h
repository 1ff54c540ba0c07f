#pragma once
// Physics: ray casts and settings of the current engine's PhysicsWorld, for
// code that has no reference to it. Without a PhysicsWorld nothing is hit.
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Layer 2, "Ignore Raycast", is left out unless a mask names it.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr LayerMask DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);

    // The nearest hit within maxDistance (Infinity for no limit) on a layer in
    // the mask; triggers are skipped unless asked for.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        LayerMask layerMask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore,
                        QuerySync sync = QuerySync::Everything);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers);
    // Whether anything is hit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        LayerMask layerMask = DefaultRaycastLayers);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity,
                                              LayerMask layerMask = DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& value);
};

}  // namespace engine
