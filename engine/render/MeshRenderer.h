#pragma once
// MeshRenderer: draws one built-in mesh (or a custom mesh, when set) at its
// node, scaled to size and moved by offset in the node's local space, with a
// material. Trees and rocks are built from several of these on child nodes;
// models place one per part with the part's custom mesh.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/CustomMesh.h"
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
    // Drawn instead of `mesh` when set (code only: models set it).
    std::shared_ptr<const CustomMesh> customMesh;

    // Node world matrix x offset x size; cached until the node moves or the
    // size or offset change.
    const glm::mat4& ModelMatrix() const;
    // World bounds of the drawn mesh.
    const Bounds& WorldBounds() const;
    // Bounds of the drawn mesh before the model matrix.
    const Bounds& LocalBounds() const;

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
    mutable const CustomMesh* cachedCustom = nullptr;
};

// Local bounds of a built-in mesh (computed once).
const Bounds& PrimitiveBounds(PrimitiveMesh mesh);

}  // namespace engine
