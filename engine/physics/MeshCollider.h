#pragma once
// A static triangle mesh: `vertices` in the node's local space and `indices`,
// three per triangle. Set both in settings, or from code with SetMesh (direct
// edits of the fields at run time need Refresh()). Never a part of a body's
// shape; under a body it follows it as kinematic geometry.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    void SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshIndices);

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, detail::ShapeCache& shapes) override;
    bool ShapeSettingsChanged() const override { return revision != builtRevision; }
    bool CanJoinBody() const override { return false; }

private:
    uint64_t revision = 0;
    uint64_t builtRevision = 0;
};

}  // namespace engine
