#include "tools/modelgen/GltfWriter.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/image/Base64.h"

namespace modelgen {
namespace {

constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

struct BufferBuilder {
    std::vector<uint8_t> bytes;
    nlohmann::json views = nlohmann::json::array();
    nlohmann::json accessors = nlohmann::json::array();

    int AddView(const void* data, size_t size, int target) {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        size_t offset = bytes.size();
        bytes.resize(offset + size);
        std::memcpy(bytes.data() + offset, data, size);
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
        return static_cast<int>(views.size()) - 1;
    }

    int AddVec3(const std::vector<glm::vec3>& values, bool withBounds) {
        int view = AddView(values.data(), values.size() * sizeof(glm::vec3), kArrayBuffer);
        nlohmann::json a = {
            {"bufferView", view}, {"componentType", kFloat}, {"count", values.size()}, {"type", "VEC3"}};
        if (withBounds) {
            glm::vec3 lo = values.front(), hi = values.front();
            for (const auto& v : values) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            a["min"] = {lo.x, lo.y, lo.z};
            a["max"] = {hi.x, hi.y, hi.z};
        }
        accessors.push_back(a);
        return static_cast<int>(accessors.size()) - 1;
    }

    int AddIndices(const std::vector<uint16_t>& indices) {
        int view = AddView(indices.data(), indices.size() * sizeof(uint16_t), kElementArrayBuffer);
        accessors.push_back({{"bufferView", view},
                             {"componentType", kUnsignedShort},
                             {"count", indices.size()},
                             {"type", "SCALAR"}});
        return static_cast<int>(accessors.size()) - 1;
    }
};

}  // namespace

nlohmann::json WriteGltf(const Creature& creature) {
    BufferBuilder buffer;
    nlohmann::json meshes = nlohmann::json::array();
    nlohmann::json nodes = nlohmann::json::array();
    nlohmann::json rootChildren = nlohmann::json::array();
    nodes.push_back({{"name", creature.name}});

    std::vector<nlohmann::json> children(creature.parts.size(), nlohmann::json::array());
    for (size_t i = 0; i < creature.parts.size(); ++i) {
        const Part& part = creature.parts[i];
        std::vector<glm::vec3> positions, normals, colours;
        for (const Vertex& v : part.mesh.vertices) {
            positions.push_back(v.position);
            normals.push_back(v.normal);
            colours.push_back(v.color);
        }
        nlohmann::json attributes = {{"POSITION", buffer.AddVec3(positions, true)},
                                     {"NORMAL", buffer.AddVec3(normals, false)},
                                     {"COLOR_0", buffer.AddVec3(colours, false)}};
        int indices = buffer.AddIndices(part.mesh.indices);
        meshes.push_back(
            {{"name", part.name},
             {"primitives", {{{"attributes", attributes}, {"indices", indices}, {"material", 0}}}}});
        nodes.push_back({{"name", part.name},
                         {"translation", {part.joint.x, part.joint.y, part.joint.z}},
                         {"mesh", static_cast<int>(i)}});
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
        {"accessors", buffer.accessors},
        {"bufferViews", buffer.views},
        {"buffers",
         {{{"byteLength", buffer.bytes.size()},
           {"uri", "data:application/octet-stream;base64," + engine::Base64Encode(buffer.bytes)}}}},
    };
}

}  // namespace modelgen
