/*
 * Tests points and box bodies against a box fixed to the model, working in whichever object's own
 * frame makes the box axis-aligned.
 */
#include "characters/PredatorReach.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

SW_REGISTER_COMPONENT(PredatorReach, engine::Field("center", &PredatorReach::center),
                      engine::Field("size", &PredatorReach::size));

glm::vec3 PredatorReach::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

bool PredatorReach::Contains(glm::vec3 world) const {
    const glm::vec3 local = GetTransform().InverseTransformPoint(world) - center;
    return glm::all(glm::lessThanEqual(glm::abs(local), size * 0.5f));
}

bool PredatorReach::Touches(const engine::BoxCollider& body) const {
    const engine::Transform& frame = body.GetTransform();
    const glm::vec3 half = body.size * 0.5f;
    // Clamping in the body's frame finds its point nearest the reach's middle: with half 1, an aim
    // of 3 becomes 1, while 0.4 stays.
    const glm::vec3 aim = frame.InverseTransformPoint(WorldCenter()) - body.center;
    const glm::vec3 nearest = body.center + glm::clamp(aim, -half, half);
    return Contains(frame.TransformPoint(nearest));
}
