#pragma once
// Model: places a model file under its node. The file's root becomes this node; every other model
// node becomes a child node with its name and local placement, drawn by a MeshRenderer with the
// part's mesh. Built when the component is created, so an Animator on the same node (bound on its
// first use) finds the parts by their slash paths ("Body/Neck/Head").
//
// A skinned mesh is drawn instead by one SkinnedMeshRenderer on this node, bent by the part
// nodes its skin names; nodes named "...LOD1", "...LOD2" with the same skin are its coarser levels.
//
// Scene data: {"type": "Model", "model": "Models/Sabertooth", "material": {...},
// "detailDistanceScale": 0.5} where the material (colour multiplied with the vertex colours,
// shadows) applies to every part, and the scale shortens the distances at which a skin turns
// coarse (the followed predator keeps its finest level wherever the camera swings).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

struct LoadedModel;

class Model : public Component {
public:
    std::string model;  // resource path
    Material material;
    float detailDistanceScale = 1.0f;  // SkinnedMeshRenderer::detailDistanceScale of its skins

    void OnCreate() override;
    // The parts placed by this component (0 when the model did not load).
    int PartCount() const { return partCount; }

private:
    void PlaceSkins(const LoadedModel& loaded, const std::vector<Node*>& placed);
    int partCount = 0;
};

}  // namespace engine
