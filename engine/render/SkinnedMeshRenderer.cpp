#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

LiveList<SkinnedMeshRenderer>& SkinnedRenderers() {
    static LiveList<SkinnedMeshRenderer> list;
    return list;
}

size_t SkinnedLevelOfDetail(float distance, float radius, size_t levelCount) {
    // Distances in radii where the next level takes over: a creature about 150, 60 and 30 pixels
    // tall on a 720-pixel screen with the game's field of view, where each level's grid step is a
    // few pixels across.
    static constexpr float Steps[] = {4.0f, 10.0f, 20.0f};
    if (levelCount <= 1 || radius <= 0.0f) return 0;
    size_t level = 0;
    for (float step : Steps) {
        if (distance > step * radius && level + 1 < levelCount) ++level;
    }
    return level;
}

size_t SkinnedShadowLevelOfDetail(float distance, float radius, size_t levelCount) {
    // Two levels coarser: a shadow shows the outline only, a few shadow-map texels across each facet.
    constexpr size_t Coarser = 2;
    if (levelCount <= 1) return 0;
    if (distance < 0.0f) return 1;
    return std::clamp<size_t>(SkinnedLevelOfDetail(distance, radius, levelCount) + Coarser, 1,
                              levelCount - 1);
}

bool SkinnedCastsVisibleShadow(float distance, float radius) {
    constexpr float FarthestRadii = 30.0f;
    return distance <= FarthestRadii * radius;
}

void SkinnedMeshRenderer::FitRestBounds() {
    if (levels.empty() || !levels.front()) return;
    const Bounds& b = levels.front()->BindBounds();
    mesh = PrimitiveMesh::Box;
    offset = b.Center();
    size = glm::max(b.max - b.min, glm::vec3(1e-3f));
}

void SkinnedMeshRenderer::JointWorld(std::vector<glm::mat4>& out) const {
    out.resize(joints.size());
    for (size_t j = 0; j < joints.size(); ++j) {
        Node* joint = joints[j].Get();
        out[j] = joint ? joint->transform.LocalToWorld() : GetTransform().LocalToWorld();
    }
}

Bounds SkinnedMeshRenderer::SkinnedWorldBounds() const {
    if (levels.empty() || !levels.front()) return {GetTransform().Position(), GetTransform().Position()};
    static thread_local std::vector<glm::mat4> world;
    JointWorld(world);
    return SkinnedBounds(*levels.front(), world);
}

const SkinnedMesh* SkinnedMeshRenderer::LevelAt(float distance, float radius) const {
    if (levels.empty()) return nullptr;
    return levels[SkinnedLevelOfDetail(distance, radius, levels.size())].get();
}

void SkinnedMeshRenderer::OnEnable() {
    SkinnedRenderers().Add(this);
}
void SkinnedMeshRenderer::OnDisable() {
    SkinnedRenderers().Remove(this);
}
SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    SkinnedRenderers().Remove(this);
}

}  // namespace engine
