/*
 * Leads from a Bullet object to its tag, and from a tag to a collider: its own, or one of a body's
 * parts.
 */
#include "engine/physics/ObjectTag.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Rigidbody.h"

namespace engine::detail {

const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

Collider* ColliderOf(const ObjectTag& tag, int childIndex) {
    if (tag.collider) return tag.collider;
    if (!tag.body) return nullptr;
    const auto& parts = tag.body->Parts();
    if (parts.empty()) return nullptr;
    // A body shaped by a single part reports no child index, and -1 lands on that part.
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) childIndex = 0;
    return parts[childIndex].Get();
}

}  // namespace engine::detail
