/*
 * Keeps a mesh component in the global mesh list while enabled and supplies its model matrix and
 * world bounds. Both are computed on demand by one cached step, so repeated queries in a frame
 * cost only a few comparisons.
 */
#include "engine/render/MeshRenderer.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

SW_REGISTER_COMPONENT(MeshRenderer, Field("mesh", &MeshRenderer::mesh), Field("size", &MeshRenderer::size),
                      Field("offset", &MeshRenderer::offset), Field("material", &MeshRenderer::material));

// The first call builds every built-in mesh just to take its bounds; later calls only index the
// array. The index is unchecked, so mesh must be a declared enumerator.
const Bounds& PrimitiveBounds(PrimitiveMesh mesh) {
    static const std::array<Bounds, PrimitiveMeshCount> all = [] {
        std::array<Bounds, PrimitiveMeshCount> out;
        for (int i = 0; i < PrimitiveMeshCount; ++i) {
            MeshData data = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(i));
            out[i] = {data.boundsMin, data.boundsMax};
        }
        return out;
    }();
    return all[static_cast<size_t>(mesh)];
}

void MeshRenderer::Refresh() const {
    uint64_t version = GetTransform().Version();
    if (version == cachedVersion && size == cachedSize && offset == cachedOffset && mesh == cachedMesh &&
        customMesh.get() == cachedCustom)
        return;
    // Applied right to left: scale, offset, then node. The offset is therefore not scaled by size:
    // with size 2 and offset y 1, a vertex at y 0.5 lands at 2 in node space.
    model = GetTransform().LocalToWorld() * glm::translate(glm::mat4(1.0f), offset) *
            glm::scale(glm::mat4(1.0f), size);
    bounds = LocalBounds().Transformed(model);
    cachedVersion = version;
    cachedSize = size;
    cachedOffset = offset;
    cachedMesh = mesh;
    cachedCustom = customMesh.get();
}

const Bounds& MeshRenderer::LocalBounds() const {
    return customMesh ? customMesh->LocalBounds() : PrimitiveBounds(mesh);
}

const glm::mat4& MeshRenderer::ModelMatrix() const {
    Refresh();
    return model;
}

const Bounds& MeshRenderer::WorldBounds() const {
    Refresh();
    return bounds;
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Global().meshes.Add(this);
}
void MeshRenderer::OnDisable() {
    RenderRegistry::Global().meshes.Remove(this);
}
MeshRenderer::~MeshRenderer() {
    RenderRegistry::Global().meshes.Remove(this);
}

}  // namespace engine
