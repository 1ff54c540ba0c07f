#include "tools/worldgen/GltfOut.h"

#include <cstdint>
#include <cstring>

#include "engine/image/Base64.h"

namespace worldgen {
namespace {

constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

struct Buffer {
    std::vector<uint8_t> bytes;
    nlohmann::json views = nlohmann::json::array();
    nlohmann::json accessors = nlohmann::json::array();

    int View(const void* data, size_t size, int target) {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        size_t offset = bytes.size();
        bytes.resize(offset + size);
        std::memcpy(bytes.data() + offset, data, size);
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
        return static_cast<int>(views.size()) - 1;
    }

    int Accessor(nlohmann::json a) {
        accessors.push_back(std::move(a));
        return static_cast<int>(accessors.size()) - 1;
    }

    template <typename T>
    int Floats(const std::vector<T>& values, const char* type) {
        int view = View(values.data(), values.size() * sizeof(T), kArrayBuffer);
        return Accessor(
            {{"bufferView", view}, {"componentType", kFloat}, {"count", values.size()}, {"type", type}});
    }
};

}  // namespace

nlohmann::json WriteWorldGltf(const std::string& rootName, const std::vector<NamedMesh>& parts) {
    Buffer buffer;
    nlohmann::json meshes = nlohmann::json::array(), nodes = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    nodes.push_back({{"name", rootName}});
    for (const auto& [name, mesh] : parts) {
        if (mesh->Empty()) continue;
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec4> colours;
        glm::vec3 lo = mesh->vertices.front().position, hi = lo;
        for (const WorldVertex& v : mesh->vertices) {
            positions.push_back(v.position);
            normals.push_back(v.normal);
            colours.push_back(v.color);
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        int position = buffer.Floats(positions, "VEC3");
        buffer.accessors[static_cast<size_t>(position)]["min"] = {lo.x, lo.y, lo.z};
        buffer.accessors[static_cast<size_t>(position)]["max"] = {hi.x, hi.y, hi.z};
        nlohmann::json attributes = {{"POSITION", position},
                                     {"NORMAL", buffer.Floats(normals, "VEC3")},
                                     {"COLOR_0", buffer.Floats(colours, "VEC4")}};
        int indexView =
            buffer.View(mesh->indices.data(), mesh->indices.size() * sizeof(uint32_t), kElementArrayBuffer);
        int indices = buffer.Accessor({{"bufferView", indexView},
                                       {"componentType", kUnsignedInt},
                                       {"count", mesh->indices.size()},
                                       {"type", "SCALAR"}});
        meshes.push_back(
            {{"name", name}, {"primitives", {{{"attributes", attributes}, {"indices", indices}}}}});
        nodes.push_back({{"name", name}, {"mesh", static_cast<int>(meshes.size()) - 1}});
        children.push_back(static_cast<int>(nodes.size()) - 1);
    }
    if (!children.empty()) nodes[0]["children"] = children;
    return {
        {"asset", {{"version", "2.0"}, {"generator", "Sabrewild worldgen"}}},
        {"scene", 0},
        {"scenes", {{{"name", rootName}, {"nodes", {0}}}}},
        {"nodes", nodes},
        {"meshes", meshes},
        {"accessors", buffer.accessors},
        {"bufferViews", buffer.views},
        {"buffers",
         {{{"byteLength", buffer.bytes.size()},
           {"uri", "data:application/octet-stream;base64," + engine::Base64Encode(buffer.bytes)}}}},
    };
}

}  // namespace worldgen
