#include "engine/model/ModelLibrary.h"

#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/model/GltfModel.h"

namespace engine {
namespace {

// Far above any model of the game; a larger file is refused before it is read.
constexpr std::uintmax_t ModelMaxFileBytes = 64u << 20;

// The mesh made from it holds the vertices and triangles now: the file's copy of them was the
// largest thing a loaded model kept (names, bounds and the skinned flag stay). Let go mesh by
// mesh, so a model's load never holds both copies of all of them.
void Forget(ModelMesh& mesh) {
    mesh.vertices = {};
    mesh.indices = {};
}

std::shared_ptr<const LoadedModel> Read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > ModelMaxFileBytes) {
        error =
            ec ? "cannot read the file" : "file larger than " + std::to_string(ModelMaxFileBytes) + " bytes";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto data = ReadGltf(bytes, error);
    if (!data) return nullptr;
    auto model = std::make_shared<LoadedModel>();
    // A skinned mesh carries its skin's inverse bind matrices; the file says which node's skin.
    std::vector<int> skinOfMesh(data->meshes.size(), -1);
    for (const ModelNode& node : data->nodes) {
        if (node.mesh >= 0 && node.skin >= 0) skinOfMesh[static_cast<size_t>(node.mesh)] = node.skin;
    }
    for (size_t m = 0; m < data->meshes.size(); ++m) {
        ModelMesh& mesh = data->meshes[m];
        if (mesh.skinned) {
            std::vector<SkinnedMeshVertex> vertices;
            vertices.reserve(mesh.vertices.size());
            for (const ModelVertex& v : mesh.vertices)
                vertices.push_back({v.position, v.normal, v.color, glm::vec4(v.joints), v.weights});
            std::vector<glm::mat4> inverseBind;
            if (skinOfMesh[m] >= 0) inverseBind = data->skins[static_cast<size_t>(skinOfMesh[m])].inverseBind;
            model->meshes.push_back(nullptr);
            model->skinnedMeshes.push_back(
                SkinnedMesh::Make(std::move(vertices), std::move(mesh.indices), std::move(inverseBind)));
            Forget(mesh);
            continue;
        }
        std::vector<CustomMeshVertex> vertices;
        vertices.reserve(mesh.vertices.size());
        for (const ModelVertex& v : mesh.vertices)
            vertices.push_back({v.position, v.normal, v.color});
        model->meshes.push_back(CustomMesh::Make(std::move(vertices), std::move(mesh.indices)));
        model->skinnedMeshes.push_back(nullptr);
        Forget(mesh);
    }
    model->data = std::move(*data);
    return model;
}

}  // namespace

ModelLibrary& ModelLibrary::Of(Engine& engine) {
    if (auto* library = engine.Find<ModelLibrary>()) return *library;
    return engine.AddService(std::make_unique<ModelLibrary>(engine.resources));
}

std::shared_ptr<const LoadedModel> ModelLibrary::Load(std::string_view path) {
    if (auto it = models.find(path); it != models.end()) return it->second;
    std::shared_ptr<const LoadedModel> model;
    if (auto file = resources.Resolve(path, {".gltf", ".glb"})) {
        std::string error;
        model = Read(*file, error);
        if (!model) Log::Error("Model " + file->string() + " not loaded: " + error);
    } else {
        Log::Error("Model missing: " + std::string(path));
    }
    models.emplace(std::string(path), model);
    return model;
}

}  // namespace engine
