#include "characters/GroundStick.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

// The ray starts this far above the feet, so ground a little above them still counts.
constexpr float RayLift = 0.5f;

}  // namespace

float GroundFollowVelocity(const engine::Node& node, glm::vec3 horizontal, float vertical) {
    // Rising (a jump, a push up a slope) is the physics' business.
    if (vertical > 0.5f) return vertical;
    const float dt = engine::Engine::Current().time.FixedDeltaTime();
    if (dt <= 0.0f || glm::length(glm::vec2(horizontal.x, horizontal.z)) < 1e-3f) return vertical;
    const auto* box = node.GetComponent<engine::BoxCollider>();
    const glm::vec3 position = node.transform.Position();
    const float feet =
        box ? node.transform.TransformPoint(box->center - glm::vec3(0.0f, box->size.y * 0.5f, 0.0f)).y
            : position.y;
    // The ground the body's flat bottom will rest on: the highest under its front and back.
    const glm::vec3 along =
        box ? node.transform.TransformDirection(glm::vec3(0.0f, 0.0f, box->size.z * 0.5f)) : glm::vec3(0.0f);
    static const engine::LayerMask ground = engine::Layers::Mask({"Default", "Ground"});
    bool found = false;
    float highest = 0.0f;
    for (float end : {-1.0f, 1.0f}) {
        const glm::vec3 from(position.x + horizontal.x * dt + along.x * end, feet + RayLift,
                             position.z + horizontal.z * dt + along.z * end);
        engine::RaycastHit hit;
        // Every moving animal casts these each frame: comparing every body's settings before each
        // would cost the crowd's size per ray. Nothing sets those at run time between steps.
        if (!engine::Physics::Raycast(from, glm::vec3(0, -1, 0), RayLift + GroundStepDown, ground, hit,
                                      engine::QueryTriggers::Ignore, engine::QuerySync::MovedNodes))
            continue;
        highest = found ? std::max(highest, hit.point.y) : hit.point.y;
        found = true;
    }
    if (!found) return vertical;
    const float drop = feet - highest;
    // Ground under the feet or above them: the collision lifts it.
    if (drop <= 0.0f) return vertical;
    return std::min(vertical, -drop / dt);
}
