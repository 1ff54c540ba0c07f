/*
 * Registers the sphere collider and takes its scaled shape from the shared cache.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

SW_REGISTER_COMPONENT_WITH_BASE(SphereCollider, Collider, Field("radius", &SphereCollider::radius));

std::shared_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale,
                                                             detail::ShapeCache& shapes) {
    // Kept unscaled, as ShapeSettingsChanged compares it with the raw field.
    builtRadius = radius;
    // Radius -0.5 at scale (1, 3, 2) gives 1.5; radius 0 gives MinShapeSize.
    float r = std::max(std::abs(radius) * detail::LargestAxis(scale), detail::MinShapeSize);
    return shapes.Sphere(r);
}

}  // namespace engine
