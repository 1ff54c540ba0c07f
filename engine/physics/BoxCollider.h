#pragma once
// An axis-aligned box in the node's local space: `size` across, centred on `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, detail::ShapeCache& shapes) override;
    bool ShapeSettingsChanged() const override { return size != builtSize; }

private:
    glm::vec3 builtSize{1.0f};
};

}  // namespace engine
