/*
 * Turns a radius, an end-to-end height and an axis into a capsule from the shape cache.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

SW_REGISTER_COMPONENT_WITH_BASE(CapsuleCollider, Collider, Field("radius", &CapsuleCollider::radius),
                                Field("height", &CapsuleCollider::height),
                                Field("direction", &CapsuleCollider::direction));

std::shared_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale,
                                                              detail::ShapeCache& shapes) {
    builtRadius = radius;
    builtHeight = height;
    // The raw value is kept, not the corrected axis; otherwise an invalid direction would look
    // changed at every check.
    builtDirection = direction;
    int axis = direction;
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on " + NodePath(GetNode()) + ": direction must be 0, 1 or 2; using 1");
        axis = 1;
    }
    glm::vec3 s = detail::ScaleAbs(scale);
    // The cross-section must stay round, so the larger of the other two scales wins: axis 1
    // compares z and x.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::abs(radius) * across, detail::MinShapeSize);
    // Bullet's height excludes the caps: height 2 with r 0.5 leaves 1, height 0.8 leaves 0.
    float cylinder = std::max(std::abs(height) * s[axis] - 2.0f * r, 0.0f);
    return shapes.Capsule(axis, r, cylinder);
}

}  // namespace engine
