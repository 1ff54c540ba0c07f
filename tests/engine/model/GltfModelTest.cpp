/*
 * Builds a tiny glTF model in memory, feeds it to the reader and checks what comes back, from
 * parsed nodes, skins and vertices to the meshes a library holds after loading. The tests start
 * from a fresh TriangleModel, which keeps raw bytes in one vector and the JSON describing them
 * beside it. A test may add a skin or damage either part, and only then are the two packed into
 * one byte string and read. Bytes appended later need a new SetBuffer call, or the declared length
 * falls behind the vector.
 */
#include "engine/model/GltfModel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/CustomMesh.h"
#include "engine/render/SkinnedMesh.h"

namespace {

using nlohmann::json;

// One coloured triangle under a root node, the smallest model that uses every part of the reader,
// packed as a binary file (the text form with an embedded buffer is read by the generated-model tests).
struct TriangleModel {
    // The views in doc name fixed byte offsets into this vector: positions at 0, colours at 36,
    // indices at 72. Appending keeps them valid; inserting earlier would shift them.
    std::vector<uint8_t> buffer;
    json doc;

    TriangleModel() {
        const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const float colours[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const uint16_t indices[4] = {0, 1, 2, 0};  // the last one pads to four bytes
        Append(positions, sizeof positions);
        Append(colours, sizeof colours);
        Append(indices, sizeof indices);
        // nlohmann reads a braced list as an object when every element is a pair starting with a
        // string, and as an array otherwise. The extra outer braces around a single scene or mesh
        // make it an array of one. View lengths follow the data: 3 vertices of 3 floats are 36
        // bytes, 3 indices of 2 bytes are 6, so the padding index stays outside its view.
        doc = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes",
             {{{"name", "Root"}, {"children", {1}}},
              {{"name", "Part"}, {"translation", {0, 2, 0}}, {"mesh", 0}}}},
            {"meshes",
             {{{"name", "Tri"},
               {"primitives", {{{"attributes", {{"POSITION", 0}, {"COLOR_0", 1}}}, {"indices", 2}}}}}}},
            {"accessors",
             {{{"bufferView", 0},
               {"componentType", 5126},
               {"count", 3},
               {"type", "VEC3"},
               {"min", {0, 0, 0}},
               {"max", {1, 1, 0}}},
              {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 6}}}},
        };
        SetBuffer();
    }

    // The triangle bends with a skin of the two nodes: vertex 2 half on each, the others on the root.
    void AddSkin() {
        // Taken before the two bytes below are appended, so the + 2 has to match that append: 80
        // bytes of triangle data give 82. Joints then start at 82, weights at 94 and matrices at
        // 142.
        const size_t at = buffer.size() + 2;  // after the index padding
        Append("\0\0", 2);
        // These number the entries of the skin's joints list, not the nodes; the two agree here
        // only because that list is {0, 1}.
        const uint8_t joints[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
        const float weights[12] = {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0};
        float inverseBind[32] = {};
        // Two 4x4 matrices lie one after the other, stored column by column. The first diagonal
        // sits at 0, 5, 10 and 15, the second 16 further on, so both start as identity.
        for (int i = 0; i < 4; ++i)
            inverseBind[i * 5] = inverseBind[16 + i * 5] = 1.0f;
        // Element 13 is column 3, row 1: the y of the translation. It cancels the node's own +2,
        // so the vertices keep their place in the bind pose.
        inverseBind[16 + 13] = -2.0f;  // the part stands 2 up
        Append(joints, sizeof joints);
        Append(weights, sizeof weights);
        Append(inverseBind, sizeof inverseBind);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", 12}});
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at + 12}, {"byteLength", 48}});
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at + 60}, {"byteLength", 128}});
        doc["accessors"].push_back(
            {{"bufferView", 3}, {"componentType", 5121}, {"count", 3}, {"type", "VEC4"}});
        doc["accessors"].push_back(
            {{"bufferView", 4}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}});
        doc["accessors"].push_back(
            {{"bufferView", 5}, {"componentType", 5126}, {"count", 2}, {"type", "MAT4"}});
        // The triangle's own accessors are 0 to 2, so the three pushed above become 3, 4 and 5.
        // Their push order fixes these numbers.
        doc["meshes"][0]["primitives"][0]["attributes"]["JOINTS_0"] = 3;
        doc["meshes"][0]["primitives"][0]["attributes"]["WEIGHTS_0"] = 4;
        doc["skins"] = {{{"joints", {0, 1}}, {"inverseBindMatrices", 5}}};
        doc["nodes"][1]["skin"] = 0;
        SetBuffer();
    }

    void Append(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        buffer.insert(buffer.end(), p, p + size);
    }
    // Replaces the whole buffers array, so a key added to a buffer must be set after this call.
    // The length is the unpadded one: 270 with a skin, where Binary writes 272 bytes.
    void SetBuffer() { doc["buffers"] = {{{"byteLength", buffer.size()}}}; }

    // Header, a JSON chunk padded with spaces, a binary chunk padded with zeros.
    std::string Binary() const {
        // Both parts are padded before a length is written, because the header and the chunk
        // lengths count the padded sizes.
        std::string text = doc.dump();
        while (text.size() % 4 != 0)
            text += ' ';
        std::vector<uint8_t> bin = buffer;
        while (bin.size() % 4 != 0)
            bin.push_back(0);
        std::string out;
        auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        out += "glTF";
        u32(2);
        // 12 bytes of header, then 8 bytes of length and type in front of each chunk.
        u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        u32(static_cast<uint32_t>(text.size()));
        out += "JSON";
        out += text;
        u32(static_cast<uint32_t>(bin.size()));
        // The explicit length keeps the closing zero byte, which appending the plain literal would
        // drop.
        out += std::string("BIN\0", 4);
        out.append(reinterpret_cast<const char*>(bin.data()), bin.size());
        return out;
    }
    std::optional<engine::ModelData> Read(std::string& error) const { return Read(Binary(), error); }
    // Passes on a pointer and a size, so the string must outlive the call. The temporary from
    // Binary does, as it lives until the full return expression is done.
    static std::optional<engine::ModelData> Read(const std::string& text, std::string& error) {
        return engine::ReadGltf({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
    }
};

// Nodes come back with a parent index, -1 for a root, where the JSON lists children. Colours are
// stored as three floats, and the fourth component is expected to be 1.
TEST(GltfModel, ReadsNodesMeshesAndVertexColours) {
    TriangleModel m;
    std::string error;
    auto data = m.Read(error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->nodes.size(), 2u);
    EXPECT_EQ(data->nodes[0].name, "Root");
    EXPECT_EQ(data->nodes[0].parent, -1);
    EXPECT_EQ(data->nodes[1].parent, 0);
    EXPECT_EQ(data->nodes[1].translation, glm::vec3(0, 2, 0));
    ASSERT_EQ(data->meshes.size(), 1u);
    const auto& mesh = data->meshes[0];
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.vertices[2].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(mesh.boundsMax, glm::vec3(1, 1, 0));
}

TEST(GltfModel, ReadsASkinWithItsJointsWeightsAndBindPose) {
    TriangleModel m;
    m.AddSkin();
    std::string error;
    auto data = m.Read(error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->skins.size(), 1u);
    EXPECT_EQ(data->skins[0].joints, (std::vector<int>{0, 1}));
    // Indexed by joint, then by column: this is the translation column of the second joint's
    // matrix.
    EXPECT_EQ(data->skins[0].inverseBind[1][3], glm::vec4(0, -2, 0, 1));
    EXPECT_EQ(data->nodes[1].skin, 0);
    const auto& mesh = data->meshes[0];
    EXPECT_TRUE(mesh.skinned);
    EXPECT_EQ(mesh.vertices[2].joints, glm::u16vec4(0, 1, 0, 0));
    EXPECT_EQ(mesh.vertices[2].weights, glm::vec4(0.5f, 0.5f, 0, 0));
}

// A loaded model keeps its meshes once, in the form the renderer draws: the file's copy of the
// vertices and triangles goes, the names, bounds and nodes stay.
TEST(GltfModel, TheLibraryKeepsEachMeshOnce) {
    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("sw-model-" + std::to_string(getpid()));
    for (bool skinned : {false, true}) {
        SCOPED_TRACE(skinned ? "skinned" : "rigid");
        TriangleModel m;
        if (skinned) m.AddSkin();
        std::filesystem::create_directories(dir / "Models");
        // The temporary stream closes at the end of this statement, so the model is fully written
        // before Load looks for it. The skinned pass overwrites the rigid one's file.
        std::ofstream(dir / "Models/Tri.glb", std::ios::binary) << m.Binary();
        engine::EngineConfig config;
        config.assetRoots = {dir};
        engine::Engine engine(config);
        auto loaded = engine::ModelLibrary::Of(engine).Load("Models/Tri");
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->data.meshes.size(), 1u);
        const engine::ModelMesh& mesh = loaded->data.meshes[0];
        EXPECT_TRUE(mesh.vertices.empty());
        EXPECT_TRUE(mesh.indices.empty());
        EXPECT_EQ(mesh.name, "Tri");
        EXPECT_EQ(mesh.boundsMax, glm::vec3(1, 1, 0));
        EXPECT_EQ(mesh.skinned, skinned);
        EXPECT_EQ(loaded->data.nodes.size(), 2u);
        // Which list holds the mesh at index 0 depends on whether it is skinned; either way the
        // drawn form has all 3 vertices.
        if (skinned) {
            ASSERT_TRUE(loaded->skinnedMeshes[0]);
            EXPECT_EQ(loaded->skinnedMeshes[0]->Vertices().size(), 3u);
        } else {
            ASSERT_TRUE(loaded->meshes[0]);
            EXPECT_EQ(loaded->meshes[0]->Vertices().size(), 3u);
            EXPECT_EQ(loaded->meshes[0]->Indices().size(), 3u);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(GltfModel, RefusesBrokenOrUnsafeFilesWithAReason) {
    struct Case {
        const char* name;
        std::function<void(TriangleModel&)> damage;
    };
    // How the less obvious cases break: 4 positions need 48 bytes of a 36-byte view; a view at 70
    // of 36 bytes ends at 106 in a buffer of 80; the huge offset is 16 short of 2^64, so adding 36
    // bytes in 64 bits wraps to 20, which would pass a plain end check.
    const std::vector<Case> cases = {
        {"index past the last vertex",
         [](TriangleModel& m) {
             // Indices start at byte 72 and take two bytes each, so 74 is the second one, and 7
             // lies beyond the 3 vertices.
             uint16_t seven = 7;
             std::memcpy(m.buffer.data() + 74, &seven, 2);
             m.SetBuffer();
         }},
        {"accessor past its view", [](TriangleModel& m) { m.doc["accessors"][0]["count"] = 4; }},
        {"view past its buffer", [](TriangleModel& m) { m.doc["bufferViews"][1]["byteOffset"] = 70; }},
        {"huge offset that would wrap",
         [](TriangleModel& m) { m.doc["accessors"][1]["byteOffset"] = 18446744073709551600ull; }},
        {"positions as integers", [](TriangleModel& m) { m.doc["accessors"][0]["componentType"] = 5123; }},
        {"external buffer file", [](TriangleModel& m) { m.doc["buffers"][0]["uri"] = "../../etc/passwd"; }},
        {"node that is its own ancestor", [](TriangleModel& m) { m.doc["nodes"][1]["children"] = {0}; }},
        {"node naming a missing mesh", [](TriangleModel& m) { m.doc["nodes"][1]["mesh"] = 5; }},
        {"lines instead of triangles",
         [](TriangleModel& m) { m.doc["meshes"][0]["primitives"][0]["mode"] = 1; }},
    };
    // Kept apart because these edit entries that exist only after AddSkin. Vertex 2 uses joint 1,
    // so cutting the list to one joint leaves it pointing past the end.
    const std::vector<Case> skinCases = {
        {"joint past the skin's joints", [](TriangleModel& m) { m.doc["skins"][0]["joints"] = {0}; }},
        {"skin joint outside the scene",
         [](TriangleModel& m) {
             m.doc["skins"][0]["joints"] = {0, 9};
         }},
        {"skinned mesh without its skin", [](TriangleModel& m) { m.doc["nodes"][1].erase("skin"); }},
        {"one bind matrix for two joints", [](TriangleModel& m) { m.doc["accessors"][5]["count"] = 1; }},
        {"weights as bytes not normalized",
         [](TriangleModel& m) { m.doc["accessors"][4]["componentType"] = 5121; }},
    };
    for (const Case& c : cases) {
        TriangleModel m;
        c.damage(m);
        std::string error;
        EXPECT_FALSE(m.Read(error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    for (const Case& c : skinCases) {
        TriangleModel m;
        m.AddSkin();
        c.damage(m);
        std::string error;
        EXPECT_FALSE(m.Read(error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // Raw bytes that skip the packing: no header at all, a right magic and version followed by
    // junk (the length 15 keeps the embedded zeros), and 200000 open brackets, deep enough to
    // exhaust the stack of a parser that recurses per level.
    for (const std::string& text :
         {std::string("not a model"), std::string("glTF\x02\0\0\0garbage", 15), std::string(200000, '[')}) {
        std::string error;
        EXPECT_FALSE(TriangleModel::Read(text, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
