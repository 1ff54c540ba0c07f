#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

SW_REGISTER_COMPONENT_WITH_BASE(BoxCollider, Collider, Field("size", &BoxCollider::size));

namespace {
// Bullet rounds a box's edges by its margin; small boxes need a small one.
constexpr float BoxMargin = 0.04f;
}  // namespace

std::shared_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale,
                                                          detail::ShapeCache& shapes) {
    builtSize = size;
    glm::vec3 half =
        glm::max(glm::abs(size) * detail::ScaleAbs(scale) * 0.5f, glm::vec3(detail::MinShapeSize));
    return shapes.Box(half.x, half.y, half.z, std::min(BoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
}

}  // namespace engine
