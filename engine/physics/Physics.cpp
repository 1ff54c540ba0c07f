/*
 * Each call looks up the world through PhysicsWorld::Current() and forwards to it; nothing is kept
 * between calls. Without a world the casts report no hit, gravity reads as zero and a new gravity
 * is dropped.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      LayerMask layerMask, RaycastHit& hit, QueryTriggers triggers, QuerySync sync) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // `hit` is written only when something is hit; after false it still holds what the caller put
    // there.
    return world && world->Raycast(origin, direction, maxDistance, layerMask, &hit, triggers, sync);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask) {
    // Six arguments select the overload above, so `sync` takes its default, QuerySync::Everything.
    return Raycast(origin, direction, maxDistance, layerMask, hit, QueryTriggers::Ignore);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      LayerMask layerMask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // With nullptr the cast runs the same way but no RaycastHit is filled in.
    return world && world->Raycast(origin, direction, maxDistance, layerMask, nullptr, QueryTriggers::Ignore);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask layerMask, QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return {};
    return world->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

glm::vec3 Physics::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->Gravity() : glm::vec3(0.0f);
}

void Physics::SetGravity(const glm::vec3& value) {
    // A world created later starts with its own default, not with a value set before it existed.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(value);
}

}  // namespace engine
