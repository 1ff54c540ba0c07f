/*
 * Builds a model file into live nodes when the component is created. OnCreate makes a child node
 * for each non-root node of the file and gives rigid meshes their renderers; PlaceSkins then adds
 * the skinned renderers to this component's own node. The two share `placed`, which maps a node's
 * index in the file's data to the live node, so it must be complete before joints are looked up.
 */
#include "engine/model/Model.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// "...LOD2" is the second coarser level of its skin's mesh; without the suffix, the finest.
size_t LevelOfName(const std::string& name) {
    // "BodyLOD12" gives 12. "BodyLOD" and "BodyLOD1b" give 0, since only digits may follow, up to
    // the end of the name.
    const size_t at = name.rfind("LOD");
    if (at == std::string::npos || at + 3 >= name.size()) return 0;
    size_t level = 0;
    for (size_t i = at + 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        level = level * 10 + static_cast<size_t>(name[i] - '0');
    }
    return level;
}

}  // namespace

SW_REGISTER_COMPONENT(Model, Field("model", &Model::model), Field("material", &Model::material),
                      Field("detailDistanceScale", &Model::detailDistanceScale));

void Model::OnCreate() {
    if (model.empty()) return;
    std::shared_ptr<const LoadedModel> loaded = ModelLibrary::Of(Engine::Current()).Load(model);
    if (!loaded) return;
    const ModelData& data = loaded->data;
    // Nodes come parents first; a root of the file is this node itself.
    std::vector<Node*> placed(data.nodes.size(), nullptr);
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const ModelNode& n = data.nodes[i];
        Node* node = &GetNode();
        // Only nodes with a parent take their transform from the file and count as parts. Several
        // roots all map to this one node.
        if (n.parent >= 0) {
            node = GetNode().GetWorld().CreateNode(n.name, placed[static_cast<size_t>(n.parent)]);
            node->SetLayer(GetNode().Layer());
            Transform& t = node->transform;
            t.SetLocalPosition(n.translation);
            t.SetLocalRotation(n.rotation);
            t.SetLocalScale(n.scale);
            ++partCount;
        }
        placed[i] = node;
        if (n.mesh >= 0 && n.skin >= 0) continue;  // placed below, once every joint is
        if (n.mesh >= 0) {
            auto* renderer = node->AddComponent<MeshRenderer>();
            renderer->customMesh = loaded->meshes[static_cast<size_t>(n.mesh)];
            renderer->material = material;
        }
    }
    PlaceSkins(*loaded, placed);
}

// One renderer a skin, on this node: the skinned meshes drawn by nodes are its levels.
void Model::PlaceSkins(const LoadedModel& loaded, const std::vector<Node*>& placed) {
    const ModelData& data = loaded.data;
    for (size_t s = 0; s < data.skins.size(); ++s) {
        std::vector<std::pair<size_t, std::shared_ptr<const SkinnedMesh>>> levels;
        for (const ModelNode& n : data.nodes) {
            if (n.skin != static_cast<int>(s) || n.mesh < 0) continue;
            if (auto mesh = loaded.skinnedMeshes[static_cast<size_t>(n.mesh)])
                levels.emplace_back(LevelOfName(n.name), std::move(mesh));
        }
        if (levels.empty()) continue;
        // Finest first; stable, so meshes of the same level keep the order of their nodes in the
        // file.
        std::stable_sort(levels.begin(), levels.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto* renderer = GetNode().AddComponent<SkinnedMeshRenderer>();
        for (auto& level : levels)
            renderer->levels.push_back(std::move(level.second));
        // Kept in the skin's order, because the joint numbers in the vertices are positions in
        // this list.
        for (int joint : data.skins[s].joints)
            renderer->joints.emplace_back(placed[static_cast<size_t>(joint)]);
        renderer->material = material;
        renderer->detailDistanceScale = detailDistanceScale;
        // Called last, once levels and joints are filled in.
        renderer->FitRestBounds();
    }
}

}  // namespace engine
