/*
 * Turns the bytes of a glTF file into ModelData in two stages. tinygltf first parses the
 * container, with callbacks that refuse external files and skip pictures; Reader then copies
 * meshes, nodes and skins out of the parsed model in that order, since each later step checks
 * itself against the results of the earlier ones. Raw buffer data is reached through
 * Reader::Access, which proves the range before a View is handed out. The first failure sets the
 * error text and ends the whole read.
 */
#include "engine/model/GltfModel.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <tiny_gltf.h>

#include "engine/core/JsonRead.h"
#include "engine/render/SkinnedMesh.h"

namespace engine {
namespace {

constexpr int Triangles = 4;  // glTF primitive mode

// Content never reaches outside its own file.
bool NoFileExists(const std::string&, void*) {
    return false;
}
std::string NoExpand(const std::string& path, void*) {
    return path;
}
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err = "external file " + path + " refused: buffers must be embedded";
    return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}
// The game's models are vertex-coloured; pictures are not decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // Reporting success keeps a model that has pictures loadable; false would make the parser
    // refuse the file.
    return true;
}

// Works on references to the parsed model and to the caller's error string, so both must outlive
// it. ReadNodes fills placedAt, which ReadSkins needs to translate joints.
struct Reader {
    const tinygltf::Model& model;
    std::string& error;

    // Returns false so that a caller can set the reason and give up in one return statement.
    bool Fail(const std::string& why) {
        error = why;
        return false;
    }

    // The bytes of an accessor's element `i`, checked against its view and buffer.
    struct View {
        // Points into the model's own buffer and copies nothing, so a View is good only while the
        // model lives unchanged.
        const uint8_t* data = nullptr;
        size_t stride = 0;
        size_t count = 0;
        int componentType = 0;
        int components = 0;
        bool normalized = false;
    };

    // Follows accessor, buffer view and buffer, checking each index before it is used. `out` is
    // written only once everything has passed.
    bool Access(int index, View& out) {
        if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
            return Fail("accessor out of range");
        const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
        if (a.sparse.isSparse) return Fail("sparse accessors are not supported");
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= model.bufferViews.size()) {
            return Fail("accessor without a buffer view");
        }
        const tinygltf::BufferView& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= model.buffers.size())
            return Fail("view without a buffer");
        const tinygltf::Buffer& b = model.buffers[static_cast<size_t>(v.buffer)];
        int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        // tinygltf answers -1 for types it doesn't know; the casts to size_t below would turn that
        // into a huge size.
        if (components <= 0 || componentSize <= 0) return Fail("accessor of an unknown type");
        const size_t element = static_cast<size_t>(components) * static_cast<size_t>(componentSize);
        // A stride of 0 means tightly packed elements: a float VEC3 then steps by 3 * 4 = 12
        // bytes.
        const size_t stride = v.byteStride == 0 ? element : v.byteStride;
        // A stride below the element size would make elements overlap; 252 is the largest that
        // glTF allows.
        if (stride < element || stride > 252) return Fail("view stride out of range");
        // Room for three indices per vertex of the largest mesh, 3145728 elements. Refusing 0 also
        // keeps a.count - 1 below from wrapping.
        if (a.count == 0 || a.count > ModelMaxVertices * 3) return Fail("accessor count out of range");
        // Written so that no sum can wrap, whatever the file says.
        if (v.byteOffset > b.data.size() || v.byteLength > b.data.size() - v.byteOffset ||
            a.byteOffset > v.byteLength) {
            return Fail("accessor reaches past its buffer");
        }
        // The last element needs only its own bytes, not a full stride. With room 40, element 12
        // and stride 16, (40 - 12) / 16 = 1 allows two elements; a third would end at byte 44.
        const size_t room = v.byteLength - a.byteOffset;
        if (element > room || (a.count - 1) > (room - element) / stride)
            return Fail("accessor reaches past its buffer");
        out = {b.data.data() + v.byteOffset + a.byteOffset,
               stride,
               a.count,
               a.componentType,
               components,
               a.normalized};
        return true;
    }

    // Gives one component as a float, with unsigned integers scaled to 0..1: byte 51 becomes 0.2.
    // Neither i nor c is checked here, and another type reads as 0, so callers must test count,
    // components and type first.
    static float Component(const View& v, size_t i, int c) {
        const uint8_t* p = v.data + i * v.stride;
        switch (v.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied rather than cast, since a buffer offset need not be aligned for a float.
                std::memcpy(&f, p + 4 * c, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return p[c] / 255.0f;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, p + 2 * c, 2);
                return s / 65535.0f;
            }
            default:
                return 0.0f;
        }
    }

    bool ReadVec3(int accessor, std::vector<glm::vec3>& out, const char* what) {
        View v;
        if (!Access(accessor, v)) return false;
        if (v.components != 3 || v.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
            return Fail(std::string(what) + " must be float VEC3");
        }
        out.resize(v.count);
        for (size_t i = 0; i < v.count; ++i) {
            out[i] = {Component(v, i, 0), Component(v, i, 1), Component(v, i, 2)};
            // A NaN or infinity would otherwise spread into the bounds that ReadMeshes takes from
            // the positions.
            if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y) || !std::isfinite(out[i].z)) {
                return Fail(std::string(what) + " holds a number that is not finite");
            }
        }
        return true;
    }

    // Reads the plain integer, without the scaling of Component. Whatever isn't a byte is read as
    // a short, which holds because ReadPrimitive lets only these two types through.
    static uint16_t JointIndex(const View& v, size_t i, int c) {
        const uint8_t* p = v.data + i * v.stride;
        if (v.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return p[c];
        uint16_t s;
        std::memcpy(&s, p + 2 * c, 2);
        return s;
    }

    // Weights are renormalised, so that a file rounded to bytes still keeps the mesh's size.
    bool ReadInfluence(const View& joints, const View& weights, size_t i, ModelVertex& vertex) {
        // Weights 0.6, 0.2, 0, 0 add up to 0.8 and end as 0.75, 0.25, 0, 0.
        float sum = 0.0f;
        for (int c = 0; c < 4; ++c) {
            vertex.joints[c] = JointIndex(joints, i, c);
            vertex.weights[c] = Component(weights, i, c);
            if (!std::isfinite(vertex.weights[c]) || vertex.weights[c] < 0.0f)
                return Fail("WEIGHTS_0 holds a weight that is negative or not finite");
            // A joint without weight has no effect, so its number may be anything in the file.
            // Zero passes the range check in ReadSkins, as a skin has at least one joint.
            if (vertex.weights[c] == 0.0f) vertex.joints[c] = 0;
            sum += vertex.weights[c];
        }
        // Also keeps the division below away from zero.
        if (sum < 1e-3f) return Fail("a skinned vertex has no weight");
        vertex.weights /= sum;
        return true;
    }

    // Appends one primitive to `mesh`, so that all primitives of a glTF mesh share one vertex list
    // and one index list. The attributes are checked before the first vertex is added, but a bad
    // value or index found later leaves the mesh half filled; the caller then drops the whole
    // model.
    bool ReadPrimitive(const tinygltf::Primitive& p, ModelMesh& mesh) {
        // -1 is tinygltf's value for a mode that isn't set, and glTF's default is triangles.
        if (p.mode != Triangles && p.mode != -1) return Fail("only triangle meshes are supported");
        auto position = p.attributes.find("POSITION");
        if (position == p.attributes.end()) return Fail("mesh without positions");
        std::vector<glm::vec3> positions;
        if (!ReadVec3(position->second, positions, "POSITION")) return false;
        // Access lets three times as many elements through, for the sake of indices, so vertices
        // need their own limit.
        if (positions.size() > ModelMaxVertices) return Fail("mesh has too many vertices");
        std::vector<glm::vec3> normals;
        if (auto it = p.attributes.find("NORMAL"); it != p.attributes.end()) {
            if (!ReadVec3(it->second, normals, "NORMAL")) return false;
            if (normals.size() != positions.size()) return Fail("NORMAL count differs from POSITION");
        }
        View colours;
        bool hasColours = false;
        if (auto it = p.attributes.find("COLOR_0"); it != p.attributes.end()) {
            if (!Access(it->second, colours)) return false;
            // Integers must be marked normalized because Component scales them by their full range
            // in any case.
            bool typeOk =
                colours.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                (colours.normalized && (colours.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                        colours.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
            if (!typeOk || (colours.components != 3 && colours.components != 4)) {
                return Fail("COLOR_0 must be VEC3 or VEC4 of floats or normalized integers");
            }
            if (colours.count != positions.size()) return Fail("COLOR_0 count differs from POSITION");
            hasColours = true;
        }

        View joints, weights;
        const auto jointsIt = p.attributes.find("JOINTS_0");
        const auto weightsIt = p.attributes.find("WEIGHTS_0");
        // Either attribute alone doesn't make a skin; the primitive is then read as a rigid one.
        const bool skinned = jointsIt != p.attributes.end() && weightsIt != p.attributes.end();
        if (skinned) {
            if (!Access(jointsIt->second, joints) || !Access(weightsIt->second, weights)) return false;
            if (joints.components != 4 || (joints.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                           joints.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)) {
                return Fail("JOINTS_0 must be VEC4 of unsigned bytes or shorts");
            }
            bool weightsOk =
                weights.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                (weights.normalized && (weights.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                        weights.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
            if (weights.components != 4 || !weightsOk)
                return Fail("WEIGHTS_0 must be VEC4 of floats or normalized integers");
            if (joints.count != positions.size() || weights.count != positions.size())
                return Fail("JOINTS_0 or WEIGHTS_0 count differs from POSITION");
        }
        // The first primitive decides. Empty vertices do mean the first one, as Access refuses an
        // accessor without elements.
        if (!mesh.vertices.empty() && skinned != mesh.skinned)
            return Fail("primitives of one mesh are skinned and not skinned");
        mesh.skinned = skinned;

        // Indices in the file count from the primitive's own first vertex. If 24 vertices are
        // already here, index 5 of this primitive is stored as 29.
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        if (mesh.vertices.size() + positions.size() > ModelMaxVertices)
            return Fail("mesh has too many vertices");
        // Exactly: grown by doubling, a big mesh kept up to as much again unused.
        mesh.vertices.reserve(mesh.vertices.size() + positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            ModelVertex vertex;
            vertex.position = positions[i];
            // Without NORMAL the vertex keeps the normal that ModelVertex starts with; the colour
            // does the same without COLOR_0, and so does its fourth channel when the file gives
            // only three.
            if (!normals.empty()) vertex.normal = normals[i];
            if (hasColours) {
                for (int c = 0; c < colours.components; ++c)
                    vertex.color[c] = Component(colours, i, c);
                // One test serves all four channels: a NaN or infinity carries into the sum, and
                // infinities of opposite sign make a NaN.
                if (!std::isfinite(vertex.color.x + vertex.color.y + vertex.color.z + vertex.color.w)) {
                    return Fail("COLOR_0 holds a number that is not finite");
                }
            }
            if (skinned && !ReadInfluence(joints, weights, i, vertex)) return false;
            mesh.vertices.push_back(vertex);
        }

        // Collected apart and added to the mesh only after the count has proved to be a multiple
        // of three.
        std::vector<uint32_t> indices;
        if (p.indices >= 0) {
            View v;
            if (!Access(p.indices, v)) return false;
            if (v.components != 1) return Fail("indices must be scalars");
            for (size_t i = 0; i < v.count; ++i) {
                const uint8_t* e = v.data + i * v.stride;
                uint32_t index = 0;
                if (v.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    index = e[0];
                } else if (v.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    uint16_t s;
                    std::memcpy(&s, e, 2);
                    index = s;
                } else if (v.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
                    std::memcpy(&index, e, 4);
                } else {
                    return Fail("indices must be unsigned integers");
                }
                // Compared before `first` is added, so a primitive can't reach the vertices of
                // another one.
                if (index >= positions.size()) return Fail("index past the last vertex");
                indices.push_back(first + index);
            }
        } else {
            // Without an index accessor each vertex is used once, in order, three to a triangle.
            for (size_t i = 0; i < positions.size(); ++i)
                indices.push_back(first + static_cast<uint32_t>(i));
        }
        if (indices.size() % 3 != 0) return Fail("index count is not a whole number of triangles");
        mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
        return true;
    }

    bool ReadMeshes(ModelData& out) {
        for (const tinygltf::Mesh& m : model.meshes) {
            ModelMesh mesh;
            mesh.name = m.name;
            for (const tinygltf::Primitive& p : m.primitives) {
                // The new text is put together before Fail assigns it, so the inner reason
                // survives behind the mesh's name.
                if (!ReadPrimitive(p, mesh)) return Fail("mesh \"" + m.name + "\": " + error);
            }
            // A mesh without primitives has no front vertex to start from and keeps its initial
            // bounds.
            if (!mesh.vertices.empty()) {
                mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
                for (const ModelVertex& v : mesh.vertices) {
                    mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
                    mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
                }
            }
            // Empty meshes are added too: a mesh's place in `out` must equal its glTF index,
            // because nodes refer to it by that.
            out.meshes.push_back(std::move(mesh));
        }
        return true;
    }

    // Brings both glTF forms, a matrix or separate parts, to translation, rotation and scale.
    // Parts that the file leaves out keep the values ModelNode starts with.
    static ModelNode LocalTransform(const tinygltf::Node& n) {
        ModelNode node;
        node.name = n.name;
        node.mesh = n.mesh;
        if (n.matrix.size() == 16) {
            glm::mat4 m(1.0f);
            // Both glTF and glm store columns first, so element 12 goes to m[3][0], the x of the
            // translation.
            for (int i = 0; i < 16; ++i)
                m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
            node.translation = glm::vec3(m[3]);
            // The length of each column is the scale along that axis; dividing it out leaves the
            // unit axes quat_cast needs. A first column (0, 2, 0) gives scale 2 and axis (0, 1,
            // 0).
            node.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                          glm::length(glm::vec3(m[2]))};
            glm::mat3 r(glm::vec3(m[0]) / node.scale.x, glm::vec3(m[1]) / node.scale.y,
                        glm::vec3(m[2]) / node.scale.z);
            node.rotation = glm::quat_cast(r);
        } else {
            if (n.translation.size() == 3) {
                node.translation = {n.translation[0], n.translation[1], n.translation[2]};
            }
            if (n.rotation.size() == 4) {  // glTF stores x, y, z, w
                // glm's constructor takes w first, hence element 3 in front.
                node.rotation =
                    glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
            }
            if (n.scale.size() == 3) node.scale = {n.scale[0], n.scale[1], n.scale[2]};
        }
        return node;
    }

    // Nodes in parent-first order, walked from the scene's roots with an explicit stack.
    bool ReadNodes(ModelData& out) {
        if (model.nodes.size() > ModelMaxNodes) return Fail("model has too many nodes");
        std::vector<int> roots;
        if (!model.scenes.empty()) {
            // A file that names no default scene gets its first one.
            size_t scene = model.defaultScene >= 0 ? static_cast<size_t>(model.defaultScene) : 0;
            if (scene >= model.scenes.size()) return Fail("default scene out of range");
            roots = model.scenes[scene].nodes;
        } else {
            // Without scenes the roots are the nodes that no other node lists as a child. A child
            // index out of range is passed over here and refused when the walk below meets it.
            std::vector<bool> isChild(model.nodes.size(), false);
            for (const auto& n : model.nodes) {
                for (int c : n.children) {
                    if (c >= 0 && static_cast<size_t>(c) < isChild.size())
                        isChild[static_cast<size_t>(c)] = true;
                }
            }
            for (size_t i = 0; i < model.nodes.size(); ++i) {
                if (!isChild[i]) roots.push_back(static_cast<int>(i));
            }
        }
        std::vector<bool> seen(model.nodes.size(), false);
        // -1 stays for nodes the walk doesn't reach; ReadSkins refuses those as joints.
        placedAt.assign(model.nodes.size(), -1);
        std::vector<std::pair<int, int>> stack;  // node, parent index in `out`
        // Pushed backwards so that they come off the stack in file order: roots 0 and 3 go in as
        // 3, 0 and 0 is placed first. The children below are pushed the same way.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            stack.emplace_back(*it, -1);
        while (!stack.empty()) {
            auto [index, parent] = stack.back();
            stack.pop_back();
            if (index < 0 || static_cast<size_t>(index) >= model.nodes.size())
                return Fail("node out of range");
            // A second visit means two parents, a node listed twice or a cycle. Stopping here is
            // also what makes the walk end on a cycle.
            if (seen[static_cast<size_t>(index)]) return Fail("node graph is not a tree");
            seen[static_cast<size_t>(index)] = true;
            const tinygltf::Node& n = model.nodes[static_cast<size_t>(index)];
            ModelNode node = LocalTransform(n);
            if (node.mesh >= static_cast<int>(model.meshes.size()) || node.mesh < -1)
                return Fail("node mesh out of range");
            if (n.skin < -1 || n.skin >= static_cast<int>(model.skins.size()))
                return Fail("node skin out of range");
            // A skin on a node without a mesh has nothing to bend and is dropped, so from here on
            // a skin implies a mesh.
            node.skin = node.mesh >= 0 ? n.skin : -1;
            node.parent = parent;
            // The parent is stored before its children are pushed, so a parent's index is lower
            // than its child's. Model::OnCreate relies on this to find each parent already made.
            const int self = static_cast<int>(out.nodes.size());
            placedAt[static_cast<size_t>(index)] = self;
            out.nodes.push_back(std::move(node));
            for (auto c = n.children.rbegin(); c != n.children.rend(); ++c)
                stack.emplace_back(*c, self);
        }
        return true;
    }

    // After ReadNodes: joints name nodes by their place in `out`, so they must be in the scene.
    bool ReadSkins(ModelData& out) {
        for (const tinygltf::Skin& s : model.skins) {
            ModelSkin skin;
            if (s.joints.empty() || s.joints.size() > SkinMaxJoints)
                return Fail("a skin has no joints or more than " + std::to_string(SkinMaxJoints));
            // If a joint names glTF node 7 and the walk placed that node third, 2 is stored.
            for (int j : s.joints) {
                if (j < 0 || static_cast<size_t>(j) >= placedAt.size() ||
                    placedAt[static_cast<size_t>(j)] < 0)
                    return Fail("skin joint is not a node of the scene");
                skin.joints.push_back(placedAt[static_cast<size_t>(j)]);
            }
            // Identity is glTF's meaning for a skin that gives no matrices.
            skin.inverseBind.assign(s.joints.size(), glm::mat4(1.0f));
            if (s.inverseBindMatrices >= 0) {
                View v;
                if (!Access(s.inverseBindMatrices, v)) return false;
                if (v.components != 16 || v.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
                    v.count != s.joints.size()) {
                    return Fail("inverse bind matrices must be one float MAT4 per joint");
                }
                for (size_t i = 0; i < v.count; ++i) {
                    for (int c = 0; c < 16; ++c) {
                        float f = Component(v, i, c);
                        if (!std::isfinite(f))
                            return Fail("inverse bind matrix holds a number that is not finite");
                        // Column first again: float 13 goes to column 3, row 1.
                        skin.inverseBind[i][c / 4][c % 4] = f;
                    }
                }
            }
            out.skins.push_back(std::move(skin));
        }
        // Checked per node, not per mesh, because the pairing of mesh and skin is the node's: one
        // mesh may be drawn by several nodes with different skins. Both lists are complete and
        // their indices were checked in ReadNodes, so they can be used directly.
        for (const ModelNode& node : out.nodes) {
            if (node.mesh < 0) continue;
            const ModelMesh& mesh = out.meshes[static_cast<size_t>(node.mesh)];
            // Refuses both mismatches: joint data without a skin, and a skin on a mesh without
            // joint data.
            if (mesh.skinned != (node.skin >= 0))
                return Fail("skinned mesh \"" + mesh.name + "\" without its skin");
            if (node.skin < 0) continue;
            const size_t joints = out.skins[static_cast<size_t>(node.skin)].joints.size();
            for (const ModelVertex& v : mesh.vertices) {
                for (int c = 0; c < 4; ++c) {
                    if (v.joints[c] >= joints) return Fail("vertex joint past the skin's joints");
                }
            }
        }
        return true;
    }

    std::vector<int> placedAt;  // glTF node index -> index in ModelData::nodes
};

}  // namespace

std::optional<ModelData> ReadGltf(std::span<const uint8_t> bytes, std::string& error) {
    // The parser takes its length as an unsigned int; a longer size would be cut short by the
    // casts below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        error = "file too large";
        return std::nullopt;
    }
    // The size is tested first because memcmp reads four bytes.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    if (!binary) {
        // The parser's own JSON handling recurses; a text nested past the limit is refused first.
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (JsonNestingDepth(text) > JsonMaxDepth) {
            error = "nested deeper than " + std::to_string(JsonMaxDepth) + " levels";
            return std::nullopt;
        }
    }
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&NoFileExists, &NoExpand, &NoRead, &NoWrite, nullptr});
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    // An exception out of the parser becomes an ordinary failure with its text as the reason.
    try {
        ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                                  static_cast<unsigned int>(bytes.size()))
                    : loader.LoadASCIIFromString(&model, &err, &warn,
                                                 reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<unsigned int>(bytes.size()), "");
    } catch (const std::exception& e) {
        err = e.what();
        ok = false;
    }
    if (!ok) {
        error = err.empty() ? "not a glTF 2.0 file" : err;
        // Parser messages may end in line breaks, which would not fit the caller's one-line error.
        while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
            error.pop_back();
        return std::nullopt;
    }
    ModelData data;
    Reader reader{model, error, {}};
    // The order matters, and || stops at the first failure, whose reason is already in `error`.
    // The partly filled data is then thrown away.
    if (!reader.ReadMeshes(data) || !reader.ReadNodes(data) || !reader.ReadSkins(data)) return std::nullopt;
    return data;
}

}  // namespace engine
