// The creature models and clips the builder writes into the build's generated-assets folder,
// checked against the sizes the game's numbers call for, against the rigs their clips move, and
// posed: joints where the clips put them, the skin following its joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/model/GltfModel.h"
#include "engine/model/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPaths.h"

namespace {

// The name serves as the model's file name, its root node's name and the folder of its controller.
// Sizes are compared after the node transforms, with 20% leeway on length and 12% on shoulder: a
// Deer may measure 2.08 to 3.12 long.
struct Species {
    const char* name;
    float length;    // nose to rump, without tail, trunk or tusks
    float shoulder;  // top of the body
    std::vector<const char*> triggers;
};

void PrintTo(const Species& s, std::ostream* os) {
    *os << s.name;
}

const std::vector<const char*> AnimalTriggers = {"Run", "Attack", "Idle", "Death"};
const Species AllSpecies[] = {
    {"Sabertooth",
     3.5f,
     1.6f,
     {"Jump", "Idle", "Attack", "Idle", "AttackPaw", "Idle", "Eating", "Reset", "Death"}},
    {"Deer", 2.6f, 1.5f, AnimalTriggers},
    {"Hare", 1.2f, 0.7f, AnimalTriggers},
    {"Wolf", 2.4f, 1.1f, AnimalTriggers},
    {"Mammoth", 6.5f, 4.2f, AnimalTriggers},
};

engine::ModelData ReadModel(const std::string& name) {
    std::ifstream in(testsupport::BinaryDir() / "generated-assets/Models" / (name + ".glb"),
                     std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto data = engine::ReadGltf(bytes, error);
    EXPECT_TRUE(data) << name << ": " << error;
    return data ? *data : engine::ModelData{};
}

// Starts inside out, so the first point sets both corners. If no point is ever added, the huge
// values remain and the size checks fail.
struct Extent {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

class GeneratedCreature : public ::testing::TestWithParam<Species> {};

// The finest level of the skin: the first skinned mesh.
const engine::ModelMesh& Skin(const engine::ModelData& model) {
    static const engine::ModelMesh None;
    for (const auto& node : model.nodes) {
        if (node.mesh >= 0 && node.skin >= 0) return model.meshes[static_cast<size_t>(node.mesh)];
    }
    return None;
}

// The joint that moves a vertex most, by name.
const std::string& MainJoint(const engine::ModelData& model, const engine::ModelVertex& v) {
    int best = 0;
    for (int c = 1; c < 4; ++c) {
        if (v.weights[c] > v.weights[best]) best = c;
    }
    return model.nodes[static_cast<size_t>(model.skins[0].joints[v.joints[best]])].name;
}

TEST_P(GeneratedCreature, StandsOnTheGroundAtTheSizeOfItsKind) {
    const Species& s = GetParam();
    engine::ModelData model = ReadModel(s.name);
    ASSERT_FALSE(model.nodes.empty());
    EXPECT_EQ(model.nodes[0].name, s.name);
    ASSERT_EQ(model.skins.size(), 1u);
    const engine::ModelMesh& skin = Skin(model);
    ASSERT_TRUE(skin.skinned);
    Extent all, trunk, body;
    for (const auto& v : skin.vertices) {
        const std::string& joint = MainJoint(model, v);
        const bool appendage =
            joint.starts_with("Tail") || joint.starts_with("Trunk") || joint.starts_with("Tusk");
        all.min = glm::min(all.min, v.position), all.max = glm::max(all.max, v.position);
        if (!appendage)
            trunk.min = glm::min(trunk.min, v.position), trunk.max = glm::max(trunk.max, v.position);
        if (joint == "Body") body.max = glm::max(body.max, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << joint;
    }
    EXPECT_NEAR(all.min.y, 0.0f, 0.08f) << "the feet stand on the ground";
    EXPECT_NEAR(trunk.max.z - trunk.min.z, s.length, s.length * 0.2f);
    EXPECT_NEAR(body.max.y, s.shoulder, s.shoulder * 0.12f);
    // Left and right are mirror images: the creature is centred on its walking line.
    EXPECT_NEAR(all.min.x, -all.max.x, 0.02f);
}

// The skin is one closed surface (horns aside, each its own closed tube): with vertices that share
// a place welded, every edge is met as often one way as the other, so no joint can open a gap or a
// hole, whatever the clip does.
TEST_P(GeneratedCreature, ItsSkinIsClosedAtEveryLevel) {
    engine::ModelData model = ReadModel(GetParam().name);
    int levels = 0;
    for (const auto& node : model.nodes) {
        if (node.mesh < 0 || node.skin < 0) continue;
        ++levels;
        const engine::ModelMesh& mesh = model.meshes[static_cast<size_t>(node.mesh)];
        std::map<std::tuple<int, int, int>, uint32_t> welded;
        std::vector<uint32_t> at(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const glm::ivec3 key(glm::round(mesh.vertices[i].position * 1e4f));
            at[i] = welded.emplace(std::make_tuple(key.x, key.y, key.z), static_cast<uint32_t>(welded.size()))
                        .first->second;
        }
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const uint32_t v[3] = {at[mesh.indices[t]], at[mesh.indices[t + 1]], at[mesh.indices[t + 2]]};
            if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;  // a pole's sliver
            for (int e = 0; e < 3; ++e)
                ++edges[{v[e], v[(e + 1) % 3]}];
        }
        int open = 0;
        for (const auto& [edge, count] : edges) {
            auto back = edges.find({edge.second, edge.first});
            if (back == edges.end() || back->second != count) ++open;
        }
        EXPECT_EQ(open, 0) << node.name << " of " << edges.size() << " edges";
    }
    EXPECT_EQ(levels, 4) << "the finest level and three coarser ones";
}

// Posed by its controller, a joint stands where the clip puts it, and a vertex on that joint
// follows it as the skinning shader moves it.
TEST_P(GeneratedCreature, APosedJointAndItsSkinFollowTheClip) {
    const Species& s = GetParam();
    engine::Engine engine(engine::EngineConfig{});
    engine::AnimationSystem::Install(engine);
    const nlohmann::json node = {
        {"name", s.name},
        {"components",
         {{{"type", "Model"}, {"model", std::string("Models/") + s.name}},
          {{"type", "Animator"}, {"controller", std::string("Animations/") + s.name + "/Controller"}}}}};
    engine::Node* placed = engine::InstantiateJson(engine.world, engine.resources, node, "test", nullptr);
    ASSERT_TRUE(placed);
    auto* animator = placed->GetComponent<engine::Animator>();
    const float t = 0.7f;
    animator->Advance(t);

    // The idle clip's tracks composed over the model's rest placement, by hand.
    engine::ModelData model = ReadModel(s.name);
    auto clip = engine::AnimationLibrary::Of(engine).LoadClip(std::string("Animations/") + s.name + "/Idle");
    ASSERT_TRUE(clip);
    // From the model's root down to its head.
    std::vector<size_t> chain;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].name == "Head") chain = {i};
    }
    ASSERT_FALSE(chain.empty());
    while (model.nodes[chain.back()].parent > 0)
        chain.push_back(static_cast<size_t>(model.nodes[chain.back()].parent));
    std::reverse(chain.begin(), chain.end());
    glm::mat4 expected(1.0f);
    std::map<int, glm::mat4> expectedOfNode;
    std::string path;
    for (size_t index : chain) {
        path += (path.empty() ? "" : "/") + model.nodes[index].name;
        glm::vec3 position = model.nodes[index].translation;
        glm::quat rotation = model.nodes[index].rotation;
        for (const auto& track : clip->tracks) {
            if (track.path != path) continue;
            if (track.property == engine::TrackProperty::Position) position = track.SampleVector(t);
            if (track.property == engine::TrackProperty::Rotation) rotation = track.SampleRotation(t);
        }
        expected = expected * glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
        expectedOfNode[static_cast<int>(index)] = expected;
    }
    engine::Node* head = placed->Find(path);
    ASSERT_TRUE(head);
    const glm::mat4 actual = head->transform.LocalToWorld();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << path << " [" << c << "][" << r << "]";

    auto* skin = placed->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    std::vector<glm::mat4> world, matrices;
    skin->JointWorld(world);
    engine::JointMatrices(*skin->levels[0], world, matrices);
    // Vertices moved only by joints of the chain: the weighted sum of their joints' placements.
    const engine::ModelSkin& bones = model.skins[0];
    int checked = 0;
    for (const auto& v : skin->levels[0]->Vertices()) {
        glm::vec3 want(0.0f);
        bool inChain = true;
        for (int c = 0; c < 4 && inChain; ++c) {
            if (v.weights[c] == 0.0f) continue;
            const size_t j = static_cast<size_t>(v.joints[c]);
            auto it = expectedOfNode.find(bones.joints[j]);
            inChain = it != expectedOfNode.end();
            if (inChain)
                want +=
                    v.weights[c] * glm::vec3(it->second * bones.inverseBind[j] * glm::vec4(v.position, 1.0f));
        }
        if (!inChain) continue;
        EXPECT_LT(glm::distance(engine::SkinVertex(v, matrices).position, want), 1e-4f);
        if (++checked == 50) break;
    }
    EXPECT_EQ(checked, 50) << "vertices on the head, neck and body alone";
}

// Every clip moves only parts the model has, so an animator playing it logs nothing.
TEST_P(GeneratedCreature, ItsControllerPlaysEveryStateOnTheModel) {
    const Species& s = GetParam();
    testsupport::LogCapture log;
    engine::Engine engine(engine::EngineConfig{});
    engine::AnimationSystem::Install(engine);
    // As a template places it: the model first, then the animator that moves its parts.
    const nlohmann::json node = {
        {"name", s.name},
        {"components",
         {{{"type", "Model"}, {"model", std::string("Models/") + s.name}},
          {{"type", "Animator"}, {"controller", std::string("Animations/") + s.name + "/Controller"}}}}};
    engine::Node* placed = engine::InstantiateJson(engine.world, engine.resources, node, "test", nullptr);
    ASSERT_TRUE(placed);
    ASSERT_GT(placed->GetComponent<engine::Model>()->PartCount(), 10);
    auto* animator = placed->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator->HasController());
    for (const auto& clip : animator->Clips())
        EXPECT_GT(clip.length, 0.1f) << clip.name;
    // Culled by the whole creature, not by a box at its feet.
    EXPECT_GT(animator->ViewBoundsNow().radius, 0.5f * s.length);
    for (int i = 0; i < 120; ++i)
        animator->Advance(1.0f / 30.0f);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Creatures, GeneratedCreature, ::testing::ValuesIn(AllSpecies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
