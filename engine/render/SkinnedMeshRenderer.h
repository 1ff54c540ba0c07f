#pragma once
// SkinnedMeshRenderer: draws one skinned mesh bent by the nodes of its skeleton (joints[j] moves
// the mesh's joint j), with coarser levels of the same mesh for far away. It is a MeshRenderer so
// that code tinting a model's renderers tints it too, but it is drawn by the skinned pass, not
// with the rigid meshes. Models place it on their root node (engine/model/Model.h).
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMesh.h"

namespace engine {

class Node;

class SkinnedMeshRenderer : public MeshRenderer {
public:
    // levels[0] the finest; every level shares the joints.
    std::vector<std::shared_ptr<const SkinnedMesh>> levels;
    std::vector<Handle<Node>> joints;
    // Distances from the eye count this much when its level is chosen: below 1 it keeps its finer
    // levels farther out.
    float detailDistanceScale = 1.0f;

    // Sizes the box this is as a MeshRenderer (its WorldBounds) to the finest level's bind pose, so
    // that what asks a model's renderers for their bounds (an animator's view culling) sees the
    // creature's size, not a unit box.
    void FitRestBounds();
    // World matrices of the joints now; a gone joint stands at this node.
    void JointWorld(std::vector<glm::mat4>& out) const;
    // World bounds of the finest level as posed now.
    Bounds SkinnedWorldBounds() const;
    // The level drawn at `distance` from the eye, for bounds of `radius` (see SkinnedLevelOfDetail).
    const SkinnedMesh* LevelAt(float distance, float radius) const;

    void OnEnable() override;
    void OnDisable() override;
    ~SkinnedMeshRenderer() override;
};

// Which of `levelCount` levels a skinned mesh of `radius` draws at `distance`: the next coarser
// level each time it shrinks on screen past a step, so a creature switches at the same apparent
// size whatever its size.
size_t SkinnedLevelOfDetail(float distance, float radius, size_t levelCount);
// The level its shadow is drawn with: two coarser than the view's, never the finest (a shadow
// shows the outline only); a distance below zero (no eye) gives the second level.
size_t SkinnedShadowLevelOfDetail(float distance, float radius, size_t levelCount);
// Whether it casts at all: past 30 radii (some 15 pixels tall) its shadow is a speck under it.
bool SkinnedCastsVisibleShadow(float distance, float radius);

LiveList<SkinnedMeshRenderer>& SkinnedRenderers();

}  // namespace engine
