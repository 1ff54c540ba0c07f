#pragma once
// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z). `height`
// is end to end, caps included; below 2 * radius it is a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, detail::ShapeCache& shapes) override;
    bool ShapeSettingsChanged() const override {
        return radius != builtRadius || height != builtHeight || direction != builtDirection;
    }

private:
    float builtRadius = 0.5f;
    float builtHeight = 2.0f;
    int builtDirection = 1;
};

}  // namespace engine
