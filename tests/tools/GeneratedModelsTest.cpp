// The creature models and clips the builder writes into the build's generated-assets folder,
// checked against the sizes the game's numbers call for and against the rigs their clips move.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/model/GltfModel.h"
#include "engine/model/Model.h"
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

// Must stay above kSpecies, which copies it while globals are initialised in order of definition.
const std::vector<const char*> kAnimalTriggers = {"Run", "Attack", "Idle", "Death"};
const Species kSpecies[] = {
    {"Sabertooth",
     3.5f,
     1.6f,
     {"Jump", "Idle", "Attack", "Idle", "AttackPaw", "Idle", "Eating", "Reset", "Death"}},
    {"Deer", 2.6f, 1.5f, kAnimalTriggers},
    {"Hare", 1.2f, 0.7f, kAnimalTriggers},
    {"Wolf", 2.4f, 1.1f, kAnimalTriggers},
    {"Mammoth", 6.5f, 4.2f, kAnimalTriggers},
};

// A failed read is recorded without stopping the test and returns an empty model, so callers must
// check that there are nodes before indexing them.
engine::ModelData ReadModel(const std::string& name) {
    std::ifstream in(testsupport::BinaryDir() / "generated-assets/Models" / (name + ".gltf"),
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

TEST_P(GeneratedCreature, StandsOnTheGroundAtTheSizeOfItsKind) {
    const Species& s = GetParam();
    engine::ModelData model = ReadModel(s.name);
    ASSERT_FALSE(model.nodes.empty());
    EXPECT_EQ(model.nodes[0].name, s.name);
    std::vector<glm::mat4> world(model.nodes.size());
    // Here trunk means the creature without its appendages; nodes whose names start with Trunk are
    // left out of it.
    Extent all, trunk, body;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const engine::ModelNode& n = model.nodes[i];
        glm::mat4 local = glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) *
                          glm::scale(glm::mat4(1.0f), n.scale);
        // Relies on parents being listed before their children, as a later parent's matrix would
        // be read before it is set. The matrix is computed even for nodes without a mesh, since
        // their children need it.
        world[i] = n.parent < 0 ? local : world[static_cast<size_t>(n.parent)] * local;
        if (n.mesh < 0) continue;
        const bool appendage =
            n.name.starts_with("Tail") || n.name.starts_with("Trunk") || n.name.starts_with("Tusk");
        for (const auto& v : model.meshes[static_cast<size_t>(n.mesh)].vertices) {
            glm::vec3 p(world[i] * glm::vec4(v.position, 1.0f));
            all.min = glm::min(all.min, p), all.max = glm::max(all.max, p);
            if (!appendage) trunk.min = glm::min(trunk.min, p), trunk.max = glm::max(trunk.max, p);
            // Only the top of the body is tracked, because only its shoulder height is checked.
            if (n.name == "Body") body.max = glm::max(body.max, p);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << n.name;
        }
    }
    EXPECT_NEAR(all.min.y, 0.0f, 0.08f) << "the feet stand on the ground";
    EXPECT_NEAR(trunk.max.z - trunk.min.z, s.length, s.length * 0.2f);
    EXPECT_NEAR(body.max.y, s.shoulder, s.shoulder * 0.12f);
    // Left and right are mirror images: the creature is centred on its walking line.
    EXPECT_NEAR(all.min.x, -all.max.x, 1e-3f);
}

// Every clip moves only parts the model has, so an animator playing it logs nothing.
TEST_P(GeneratedCreature, ItsControllerPlaysEveryStateOnTheModel) {
    const Species& s = GetParam();
    // Created before the engine so that messages from setup and instantiation are captured along
    // with those from playback.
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
    // 120 steps of a thirtieth of a second play four seconds of animation.
    for (int i = 0; i < 120; ++i)
        animator->Advance(1.0f / 30.0f);
    // Anything logged above or below Info fails the test, and the line's text is shown.
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Creatures, GeneratedCreature, ::testing::ValuesIn(kSpecies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
