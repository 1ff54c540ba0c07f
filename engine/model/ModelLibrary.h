#pragma once
// Models loaded by resource path without extension ("Models/Sabertooth"): the first of .gltf and
// .glb found under the resource roots, read once and kept with GPU-ready part meshes, so that
// thirty wolves share one copy. A missing or broken file is logged once with its path and the
// reason, and remembered as missing.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/ModelData.h"
#include "engine/render/CustomMesh.h"
#include "engine/render/SkinnedMesh.h"

namespace engine {

class Engine;
class Resources;

struct LoadedModel {
    ModelData data;
    // One per ModelData mesh: a rigid mesh in `meshes`, a skinned one (bound to the skin of the
    // node that draws it) in `skinnedMeshes`; the other entry is empty.
    std::vector<std::shared_ptr<const CustomMesh>> meshes;
    std::vector<std::shared_ptr<const SkinnedMesh>> skinnedMeshes;
};

class ModelLibrary {
public:
    explicit ModelLibrary(Resources& resources) : resources(resources) {}
    // The engine's library, added as a service on first use.
    static ModelLibrary& Of(Engine& engine);

    std::shared_ptr<const LoadedModel> Load(std::string_view path);
    void Clear() { models.clear(); }

private:
    Resources& resources;
    std::map<std::string, std::shared_ptr<const LoadedModel>, std::less<>> models;
};

}  // namespace engine
