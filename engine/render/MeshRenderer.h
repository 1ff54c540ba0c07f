#pragma once
// MeshRenderer: draws one built-in mesh at its node, scaled to size and moved
// by offset in the node's local space, with a material. Characters, trees and
// rocks are built from several of these on child nodes.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    Material material;

    // Node world matrix x offset x size; cached until the node moves or the
    // size or offset change.
    const glm::mat4& ModelMatrix() const;
    // World bounds of the drawn mesh.
    const Bounds& WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    void Refresh() const;

    mutable glm::mat4 model{1.0f};
    mutable Bounds bounds;
    mutable uint64_t cachedVersion = 0;
    mutable glm::vec3 cachedSize{0.0f};
    mutable glm::vec3 cachedOffset{0.0f};
    mutable PrimitiveMesh cachedMesh = PrimitiveMesh::Box;
};

// Local bounds of a built-in mesh (computed once).
const Bounds& PrimitiveBounds(PrimitiveMesh mesh);

}  // namespace engine
