// Feet that do not slide: for every creature and locomotion clip, a planted foot (the lowest point
// of each lower leg, where it is on the ground) moves back under the body at the ground speed the
// game plays that clip at, within 15%.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "characters/Gait.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/model/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

struct Locomotion {
    const char* creature;
    const char* clip;
    float groundSpeed;
    float cycle;  // 0: not fixed by the game
};

void PrintTo(const Locomotion& l, std::ostream* os) {
    *os << l.creature << " " << l.clip;
}

const Locomotion Locomotions[] = {
    {"Sabertooth", "Walk", PredatorStrides.walk, PredatorStrides.walkCycle},
    {"Sabertooth", "Run", PredatorStrides.run, PredatorStrides.runCycle},
    {"Wolf", "Run", AnimalRunSpeed, 0.0f},
    {"Deer", "Run", AnimalRunSpeed, 0.0f},
    {"Hare", "Run", AnimalRunSpeed, 0.0f},
    {"Mammoth", "Run", AnimalRunSpeed, 0.0f},
};

void Pose(engine::Node& model, const engine::AnimationClip& clip, float t) {
    for (const auto& track : clip.tracks) {
        engine::Node* part = model.Find(track.path);
        if (!part) continue;
        if (track.property == engine::TrackProperty::Position)
            part->transform.SetLocalPosition(track.SampleVector(t));
        if (track.property == engine::TrackProperty::Rotation)
            part->transform.SetLocalRotation(track.SampleRotation(t));
    }
}

class FootSpeed : public ::testing::TestWithParam<Locomotion> {};

TEST_P(FootSpeed, APlantedFootMovesAtTheGroundSpeed) {
    const Locomotion& l = GetParam();
    engine::Engine engine(engine::EngineConfig{});
    const nlohmann::json node = {
        {"name", l.creature},
        {"components", {{{"type", "Model"}, {"model", std::string("Models/") + l.creature}}}}};
    engine::Node* model = engine::InstantiateJson(engine.world, engine.resources, node, "test", nullptr);
    ASSERT_TRUE(model);
    auto* skin = model->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    auto clip =
        engine::AnimationLibrary::Of(engine).LoadClip(std::string("Animations/") + l.creature + "/" + l.clip);
    ASSERT_TRUE(clip);
    if (l.cycle > 0.0f) {
        EXPECT_NEAR(clip->length, l.cycle, 1e-3f) << "the game blends by this length";
    }

    // Each lower leg's foot: its lowest vertex in the pose the model is made in.
    const engine::SkinnedMesh& mesh = *skin->levels[0];
    std::vector<size_t> feet;
    for (size_t j = 0; j < skin->joints.size(); ++j) {
        const std::string& name = skin->joints[j]->Name();
        if (name.find("Lower") == std::string::npos) continue;
        size_t lowest = mesh.Vertices().size();
        for (size_t v = 0; v < mesh.Vertices().size(); ++v) {
            const auto& vertex = mesh.Vertices()[v];
            if (static_cast<size_t>(vertex.joints.x) != j || vertex.weights.x < 0.5f) continue;
            if (lowest == mesh.Vertices().size() || vertex.position.y < mesh.Vertices()[lowest].position.y)
                lowest = v;
        }
        ASSERT_LT(lowest, mesh.Vertices().size()) << name;
        feet.push_back(lowest);
    }
    ASSERT_EQ(feet.size(), 4u);

    constexpr int Samples = 480;
    const float dt = clip->length / Samples;
    std::vector<std::vector<glm::vec3>> track(feet.size());
    std::vector<glm::mat4> world, matrices;
    for (int i = 0; i <= Samples; ++i) {
        Pose(*model, *clip, dt * static_cast<float>(i));
        skin->JointWorld(world);
        engine::JointMatrices(mesh, world, matrices);
        for (size_t f = 0; f < feet.size(); ++f)
            track[f].push_back(engine::SkinVertex(mesh.Vertices()[feet[f]], matrices).position);
    }
    float height = 0.0f;
    for (const auto& v : mesh.Vertices())
        height = std::max(height, v.position.y);
    const float slack = 0.02f * height;
    for (size_t f = 0; f < feet.size(); ++f) {
        float ground = 1e9f;
        for (const glm::vec3& p : track[f])
            ground = std::min(ground, p.y);
        // On the ground: within 2% of the creature's height of the foot's lowest (keys are
        // interpolated, so a planted foot wavers by a little); its speed is the median over those moments,
        // as setting down and lifting off are on the ground too.
        std::vector<float> speeds;
        for (size_t i = 1; i < track[f].size(); ++i) {
            if (track[f][i - 1].y > ground + slack || track[f][i].y > ground + slack) continue;
            speeds.push_back((track[f][i - 1].z - track[f][i].z) / dt);
        }
        const std::string name = skin->joints[static_cast<size_t>(mesh.Vertices()[feet[f]].joints.x)]->Name();
        ASSERT_GT(speeds.size(), Samples / 10u) << name << " is planted for a part of the cycle";
        std::nth_element(speeds.begin(), speeds.begin() + speeds.size() / 2, speeds.end());
        EXPECT_NEAR(speeds[speeds.size() / 2], l.groundSpeed, 0.15f * l.groundSpeed) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, FootSpeed, ::testing::ValuesIn(Locomotions),
                         [](const auto& info) { return std::string(info.param.creature) + info.param.clip; });

}  // namespace
