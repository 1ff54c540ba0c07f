#pragma once
// The ground shape of the Terrain component on the same node: a height field
// over the same samples, so physics and drawing agree. It is rebuilt when the
// terrain's field changes. Always static geometry (or following a body).
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Terrain.h"
#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider : public Collider {
protected:
    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, detail::ShapeCache& shapes) override;
    bool ShapeSettingsChanged() const override;
    glm::vec3 ShapeOffset() const override { return offset; }
    bool CanJoinBody() const override { return false; }

private:
    Handle<Terrain> terrain;
    uint64_t builtVersion = 0;
    glm::vec3 offset{0.0f};
};

}  // namespace engine
