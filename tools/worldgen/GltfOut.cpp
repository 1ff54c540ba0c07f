/*
 * Turns meshes into one glTF document with a root node and a child per part. The vertices and
 * indices of all parts go into one shared buffer, and the JSON refers to them by the accessor
 * numbers the buffer hands back, so the accessor, view and buffer lists are read only once all
 * parts are in.
 */
#include "tools/worldgen/GltfOut.h"

#include <cstdint>
#include <cstring>

#include "tools/common/GltfBuffer.h"

namespace worldgen {
nlohmann::json WriteWorldGltf(const std::string& rootName, const std::vector<NamedMesh>& parts) {
    toolgltf::GltfBuffer buffer;
    nlohmann::json meshes = nlohmann::json::array(), nodes = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    nodes.push_back({{"name", rootName}});
    for (const auto& [name, mesh] : parts) {
        if (mesh->Empty()) continue;
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec4> colours;
        for (const WorldVertex& v : mesh->vertices) {
            positions.push_back(v.position);
            normals.push_back(v.normal);
            colours.push_back(v.color);
        }
        nlohmann::json attributes = {{"POSITION", buffer.Vec3(positions, true)},
                                     {"NORMAL", buffer.Vec3(normals)},
                                     {"COLOR_0", buffer.Vec4(colours)}};
        int indices = buffer.Indices(mesh->indices);
        meshes.push_back(
            {{"name", name}, {"primitives", {{{"attributes", attributes}, {"indices", indices}}}}});
        // Mesh and node numbers differ by one, as the root takes node 0: the first part kept is
        // mesh 0 and node 1.
        nodes.push_back({{"name", name}, {"mesh", static_cast<int>(meshes.size()) - 1}});
        children.push_back(static_cast<int>(nodes.size()) - 1);
    }
    // glTF forbids an empty children list, so a root without parts goes without the key.
    if (!children.empty()) nodes[0]["children"] = children;
    return {
        {"asset", {{"version", "2.0"}, {"generator", "Sabrewild worldgen"}}},
        {"scene", 0},
        {"scenes", {{{"name", rootName}, {"nodes", {0}}}}},
        {"nodes", nodes},
        {"meshes", meshes},
        {"accessors", buffer.Accessors()},
        {"bufferViews", buffer.Views()},
        {"buffers", buffer.Buffers()},
    };
}

}  // namespace worldgen
