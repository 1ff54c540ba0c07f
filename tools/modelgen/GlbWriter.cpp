/*
 * Packs a creature and its skin levels into a glTF document with one binary buffer, then into the
 * bytes of a .glb file. WriteGlb lays out the nodes first, then appends vertex, index and bind
 * data through Buffer, which adds the matching views and accessors as the bytes grow. The document
 * is assembled last, because it copies those lists and the final buffer size. GlbFile::Bytes wraps
 * both halves in the container format.
 */
#include "tools/modelgen/GlbWriter.h"

#include <cstring>
#include <string>

namespace modelgen {
namespace {

// glTF identifies component types and buffer targets by the numeric values of the OpenGL enums.
constexpr int Float = 5126;
constexpr int UnsignedShort = 5123;
constexpr int UnsignedInt = 5125;
constexpr int ArrayBuffer = 34962;
constexpr int ElementArrayBuffer = 34963;

struct Buffer {
    std::vector<uint8_t>& bytes;
    nlohmann::json views = nlohmann::json::array();
    nlohmann::json accessors = nlohmann::json::array();

    // Appends one block with its own view and accessor and returns the accessor's index. The start
    // is padded to a multiple of 4 for the component types used here: after 10 bytes, two zeros
    // follow and the offset is 12. A target of 0 is left out of the view.
    int Add(const void* data, size_t size, size_t count, int componentType, const char* type, int target) {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        const size_t offset = bytes.size();
        bytes.resize(offset + size);
        std::memcpy(bytes.data() + offset, data, size);
        nlohmann::json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}};
        if (target) view["target"] = target;
        views.push_back(view);
        accessors.push_back({{"bufferView", views.size() - 1},
                             {"componentType", componentType},
                             {"count", count},
                             {"type", type}});
        return static_cast<int>(accessors.size()) - 1;
    }
    // No stride is written, so readers take the elements as tightly packed; sizeof(T) must equal
    // the component size times the number of components in `type`.
    template <typename T>
    int Add(const std::vector<T>& values, int componentType, const char* type, int target = ArrayBuffer) {
        return Add(values.data(), values.size() * sizeof(T), values.size(), componentType, type, target);
    }
};

}  // namespace

// Both chunks must end on a 4-byte boundary, the JSON padded with spaces so that it still parses,
// the binary with zeros. The lengths include the padding: 101 bytes of text become 104, and with
// 200 binary bytes the file has 12 + 8 + 104 + 8 + 200 = 332.
std::vector<uint8_t> GlbFile::Bytes() const {
    std::string text = document.dump();
    while (text.size() % 4 != 0)
        text += ' ';
    std::vector<uint8_t> bin = buffer;
    while (bin.size() % 4 != 0)
        bin.push_back(0);
    std::vector<uint8_t> out;
    // Writes the low byte first whatever the machine's own byte order, as the format demands.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto append = [&out](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    };
    append("glTF", 4);
    u32(2);
    u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    u32(static_cast<uint32_t>(text.size()));
    append("JSON", 4);
    append(text.data(), text.size());
    u32(static_cast<uint32_t>(bin.size()));
    append("BIN\0", 4);
    append(bin.data(), bin.size());
    return out;
}

GlbFile WriteGlb(const Creature& creature, const std::vector<SkinMesh>& levels) {
    GlbFile file;
    Buffer buffer{file.buffer};
    nlohmann::json nodes = nlohmann::json::array();
    nodes.push_back({{"name", creature.name}});
    std::vector<nlohmann::json> children(creature.parts.size(), nlohmann::json::array());
    nlohmann::json rootChildren = nlohmann::json::array();
    nlohmann::json joints = nlohmann::json::array();
    std::vector<glm::mat4> inverseBind;
    for (size_t i = 0; i < creature.parts.size(); ++i) {
        const Part& part = creature.parts[i];
        nodes.push_back({{"name", part.name}, {"translation", {part.joint.x, part.joint.y, part.joint.z}}});
        // Node 0 is the root, so part i is node i + 1. The joints and inverse bind matrices keep
        // part order, which makes joint number i in a vertex mean part i.
        const int node = static_cast<int>(i) + 1;
        joints.push_back(node);
        glm::mat4 bind(1.0f);
        // Joints carry no rotation, so the inverse of the bind pose is just the negated position:
        // a pivot at height 1.2 gives -1.2.
        bind[3] = glm::vec4(-WorldJoint(creature, static_cast<int>(i)), 1.0f);
        inverseBind.push_back(bind);
        if (part.parent < 0) {
            rootChildren.push_back(node);
        } else {
            children[static_cast<size_t>(part.parent)].push_back(node);
        }
    }
    for (size_t i = 0; i < creature.parts.size(); ++i) {
        // glTF does not allow an empty children array, so leaf parts get no such key.
        if (!children[i].empty()) nodes[i + 1]["children"] = children[i];
    }

    nlohmann::json meshes = nlohmann::json::array();
    for (size_t level = 0; level < levels.size(); ++level) {
        const SkinMesh& mesh = levels[level];
        std::vector<glm::vec3> positions, normals, colours;
        std::vector<glm::u16vec4> jointIndices;
        std::vector<glm::vec4> weights;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const SkinVertex& v : mesh.vertices) {
            positions.push_back(v.position);
            normals.push_back(v.normal);
            colours.push_back(v.color);
            jointIndices.push_back(v.joints);
            weights.push_back(v.weights);
            lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        }
        const int position = buffer.Add(positions, Float, "VEC3");
        // glTF requires the bounds on position accessors.
        buffer.accessors[position]["min"] = {lo.x, lo.y, lo.z};
        buffer.accessors[position]["max"] = {hi.x, hi.y, hi.z};
        nlohmann::json attributes = {{"POSITION", position},
                                     {"NORMAL", buffer.Add(normals, Float, "VEC3")},
                                     {"COLOR_0", buffer.Add(colours, Float, "VEC3")},
                                     {"JOINTS_0", buffer.Add(jointIndices, UnsignedShort, "VEC4")},
                                     {"WEIGHTS_0", buffer.Add(weights, Float, "VEC4")}};
        const int indices = buffer.Add(mesh.indices, UnsignedInt, "SCALAR", ElementArrayBuffer);
        std::string name = creature.name + "Skin" + (level == 0 ? "" : "LOD" + std::to_string(level));
        meshes.push_back(
            {{"name", name},
             {"primitives", {{{"attributes", attributes}, {"indices", indices}, {"material", 0}}}}});
        // The size before the push is the index the mesh node is about to get.
        rootChildren.push_back(nodes.size());
        nodes.push_back({{"name", name}, {"mesh", level}, {"skin", 0}});
    }
    nodes[0]["children"] = rootChildren;
    // Bind matrices are neither vertex nor index data, hence no target. They must be added before
    // the document below copies the accessors and the byte length.
    const int bindAccessor = buffer.Add(inverseBind, Float, "MAT4", 0);

    file.document = {
        {"asset", {{"version", "2.0"}, {"generator", "Sabrewild modelgen"}}},
        {"scene", 0},
        {"scenes", {{{"name", creature.name}, {"nodes", {0}}}}},
        {"nodes", nodes},
        {"meshes", meshes},
        {"skins", {{{"joints", joints}, {"inverseBindMatrices", bindAccessor}, {"skeleton", 0}}}},
        {"materials",
         {{{"name", "Coat"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.9}}}}}},
        {"accessors", buffer.accessors},
        {"bufferViews", buffer.views},
        {"buffers", {{{"byteLength", file.buffer.size()}}}},
    };
    return file;
}

}  // namespace modelgen
