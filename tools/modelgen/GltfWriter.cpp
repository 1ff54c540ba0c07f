/*
 * Flattens a creature's tree of parts into one glTF document. A single pass over the parts appends
 * each mesh to a shared buffer and keeps the accessor numbers it hands back; the nodes are linked
 * afterwards and everything goes into the returned JSON. Numbering follows part order: node 0 is
 * the root, and part i becomes node i + 1 with mesh i.
 */
#include "tools/modelgen/GltfWriter.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/common/GltfBuffer.h"

namespace modelgen {
nlohmann::json WriteGltf(const Creature& creature) {
    toolgltf::GltfBuffer buffer;
    nlohmann::json meshes = nlohmann::json::array();
    nlohmann::json nodes = nlohmann::json::array();
    nlohmann::json rootChildren = nlohmann::json::array();
    nodes.push_back({{"name", creature.name}});

    // Child lists are kept aside by part index, so a child may be visited before its parent's node
    // exists.
    std::vector<nlohmann::json> children(creature.parts.size(), nlohmann::json::array());
    for (size_t i = 0; i < creature.parts.size(); ++i) {
        const Part& part = creature.parts[i];
        std::vector<glm::vec3> positions, normals, colours;
        for (const Vertex& v : part.mesh.vertices) {
            positions.push_back(v.position);
            normals.push_back(v.normal);
            colours.push_back(v.color);
        }
        nlohmann::json attributes = {{"POSITION", buffer.Vec3(positions, true)},
                                     {"NORMAL", buffer.Vec3(normals)},
                                     {"COLOR_0", buffer.Vec3(colours)}};
        int indices = buffer.Indices(part.mesh.indices);
        meshes.push_back(
            {{"name", part.name},
             {"primitives", {{{"attributes", attributes}, {"indices", indices}, {"material", 0}}}}});
        nodes.push_back({{"name", part.name},
                         {"translation", {part.joint.x, part.joint.y, part.joint.z}},
                         {"mesh", static_cast<int>(i)}});
        // Parent indices count parts, not nodes: part 2 is node 3.
        const int node = static_cast<int>(i) + 1;
        if (part.parent < 0) {
            rootChildren.push_back(node);
        } else {
            children[static_cast<size_t>(part.parent)].push_back(node);
        }
    }
    for (size_t i = 0; i < creature.parts.size(); ++i) {
        if (!children[i].empty()) nodes[i + 1]["children"] = children[i];
    }
    nodes[0]["children"] = rootChildren;

    // The buffer's tables are read after the last part has been added, so they cover every mesh.
    // The white base colour leaves COLOR_0 unchanged, since glTF multiplies the two.
    return {
        {"asset", {{"version", "2.0"}, {"generator", "Sabrewild modelgen"}}},
        {"scene", 0},
        {"scenes", {{{"name", creature.name}, {"nodes", {0}}}}},
        {"nodes", nodes},
        {"meshes", meshes},
        {"materials",
         {{{"name", "Coat"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.9}}}}}},
        {"accessors", buffer.Accessors()},
        {"bufferViews", buffer.Views()},
        {"buffers", buffer.Buffers()},
    };
}

}  // namespace modelgen
