// Walking down a slope keeps the predator and the animals on the ground instead of sailing off
// it and floating down; a real drop is still a fall.
#include <algorithm>

#include "characters/GroundStick.h"
#include "engine/physics/Physics.h"
#include "tests/characters/CharacterWorld.h"

namespace chartest {
namespace {

struct Slope : CharacterWorld {
    // A 15-degree ramp falling away along +z, its top edge near the origin, high above the plain.
    void SetUp() override {
        CharacterWorld::SetUp();
        engine::Node* ramp = world.CreateNode("Ramp");
        ramp->transform.SetPosition({0, 8, 20});
        ramp->transform.SetRotation(engine::QuatFromEuler({15, 0, 0}));
        ramp->AddComponent<engine::BoxCollider>()->size = {20, 1, 40};
    }
    // How far the bottom of a body hangs over the ground it rests on: its flat bottom sits on
    // the highest ground under its ends.
    static float Gap(const engine::Node& body) {
        const auto* box = body.GetComponent<engine::BoxCollider>();
        const glm::vec3 p = body.transform.Position();
        const float feet = p.y + box->center.y - box->size.y * 0.5f;
        float ground = -1e9f;
        for (float end : {-0.5f, 0.5f}) {
            engine::RaycastHit hit;
            const glm::vec3 from = body.transform.TransformPoint(glm::vec3(0, 1, end * box->size.z));
            EXPECT_TRUE(
                engine::Physics::Raycast(from, {0, -1, 0}, hit, 20.0f, engine::Layers::Mask({"Default"})));
            ground = std::max(ground, hit.point.y);
        }
        return feet - ground;
    }
    // On the ramp's surface at z.
    static glm::vec3 OnRamp(float z, float lift) {
        const float t = glm::radians(15.0f);
        return {0, 8 + 0.5f / std::cos(t) - (z - 20) * std::tan(t) + lift, z};
    }
};

TEST_F(Slope, ThePredatorAndAChasingAnimalKeepToTheGroundDownhill) {
    // The predator walks down; a wolf runs down at it from the top.
    playerNode->transform.SetPosition(OnRamp(3, 0.52f));
    Frames(5);
    Stick(0, 1);
    float worst = 0.0f;
    for (int i = 0; i < 75; ++i) {  // 1.5 s: 12 units down the ramp
        Frames(1);
        worst = std::max(worst, Gap(*playerNode));
    }
    EXPECT_LT(worst, 0.08f) << "the predator floats down the slope";
    EXPECT_GT(playerNode->transform.Position().z, 12.0f);

    Stick(0, 0);
    playerNode->transform.SetPosition(OnRamp(36, 0.52f));
    EnemyManager* wolf = SpawnEnemy("Wolf", OnRamp(10, 0.52f));
    Frames(5);
    worst = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (StateOf(wolf->enemyFSMSystem) == EnemyStateConst::EnemyChaseState)
            worst = std::max(worst, Gap(wolf->GetNode()));
    }
    EXPECT_LT(worst, 0.08f) << "the wolf floats down the slope";
    EXPECT_GT(wolf->GetTransform().Position().z, 14.0f);
}

TEST_F(Slope, OffTheRampsEdgeItFalls) {
    playerNode->transform.SetPosition(OnRamp(37, 0.52f));
    Frames(5);
    Stick(0, 1);
    ASSERT_GE(SecondsUntil([&] { return playerNode->transform.Position().z > 41.0f; }, 3), 0);
    // Over the plain, several units below: it drops rather than snapping.
    const float before = playerNode->transform.Position().y;
    EXPECT_GT(before, 1.0f);
    ASSERT_GE(SecondsUntil([&] { return playerNode->transform.Position().y < 0.6f; }, 3), 0);
}

// Every running animal casts these rays each frame; comparing every body's and collider's settings
// before each made a herd's frame grow with the square of its size. A setting written to a field
// takes effect at the next step, as the engine allows: until then the rays see the old shape.
TEST_F(CharacterWorld, GroundRaysLeaveAChangedSettingToTheStep) {
    engine::Node* walker = world.CreateNode("Walker");
    walker->SetLayer("Enemy");
    walker->transform.SetPosition({50, 0.6f, 0});  // its feet 0.1 above the ground
    walker->AddComponent<engine::BoxCollider>();
    // A low slab ahead, to be lengthened under the walker.
    engine::Node* slab = world.CreateNode("Slab");
    slab->transform.SetPosition({50, 0.1f, 10});
    auto* box = slab->AddComponent<engine::BoxCollider>();
    box->size = {1, 0.2f, 1};
    Frames(1);
    const glm::vec3 run{0, 0, 5};
    const float toTheGround = GroundFollowVelocity(*walker, run, 0.0f);
    ASSERT_LT(toTheGround, 0.0f);

    box->size = {1, 0.2f, 30};  // now under the walker, above its feet
    EXPECT_EQ(GroundFollowVelocity(*walker, run, 0.0f), toTheGround);
    Frames(1);
    EXPECT_EQ(GroundFollowVelocity(*walker, run, 0.0f), 0.0f);
}

}  // namespace
}  // namespace chartest
