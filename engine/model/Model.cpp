/*
 * Turns a loaded model into scene nodes: it takes the shared LoadedModel from the engine's
 * ModelLibrary, walks the file's node list once, creating child nodes as it goes, and adds a
 * MeshRenderer wherever a node draws a mesh.
 */
#include "engine/model/Model.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

SW_REGISTER_COMPONENT(Model, Field("model", &Model::model), Field("material", &Model::material));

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
        // A root's own translation, rotation and scale are not applied, so this node keeps the
        // placement it already has. If the file has several roots, they all map to this node.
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
        if (n.mesh >= 0) {
            auto* renderer = node->AddComponent<MeshRenderer>();
            renderer->customMesh = loaded->meshes[static_cast<size_t>(n.mesh)];
            renderer->material = material;
        }
    }
}

}  // namespace engine
