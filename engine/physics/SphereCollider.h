#pragma once
// A sphere; a non-uniform scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, detail::ShapeCache& shapes) override;
    bool ShapeSettingsChanged() const override { return radius != builtRadius; }

private:
    float builtRadius = 0.5f;
};

}  // namespace engine
