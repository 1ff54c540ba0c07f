#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

SW_REGISTER_COMPONENT_WITH_BASE(BoxCollider, Collider, Field("size", &BoxCollider::size));

namespace {
// Bullet rounds a box's edges by its margin; small boxes need a small one.
constexpr float kBoxMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) {
    builtSize = size;
    glm::vec3 half =
        glm::max(glm::abs(size) * detail::ScaleAbs(scale) * 0.5f, glm::vec3(detail::kMinShapeSize));
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace engine
