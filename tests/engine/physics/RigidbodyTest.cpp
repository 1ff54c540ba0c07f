/*
 * Steps small worlds and checks where bodies end up when they fall, rest, are driven, frozen or
 * teleported, or lose what held them. All but the last test use PhysicsFixture and advance it in
 * two ways: Steps(n) runs exactly n physics steps, for results worked out step by step, and
 * Seconds(t) runs 60 frames a second, to let things settle. Settings written to plain fields, such
 * as useGravity, are picked up by the next step at the latest.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Terrain.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"

using phystest::FixedDriver;
using phystest::PhysicsFixture;

namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, FallsUnderGravityAndComesToRestOnABox) {
    Ground();
    engine::Rigidbody* rb = BodyBox("Crate", {0, 5, 0});
    // 25 steps of 0.02 s are half a second: the drop is 9.81 * 0.0004 * 325 = 1.275, so y is about
    // 3.72, still well clear of the ground, and the speed is 9.81 * 0.5 = 4.9.
    Steps(25);
    // Semi-implicit Euler: the drop after n steps is g dt^2 n(n+1)/2.
    EXPECT_NEAR(rb->GetTransform().Position().y, 5.0f - 9.81f * 0.0004f * 325.0f, 0.01f);
    EXPECT_LT(rb->Velocity().y, -4.0f);
    Seconds(3);
    EXPECT_NEAR(rb->GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(rb->Velocity()), 0.0f, 0.05f);
}

// restY is half the scaled height, as the ground's top is at y 0: size 3 with scale 1 rests at
// 1.5, size 1 under a parent scaled by 2 at 1.0.
struct RestCase {
    const char* name;
    glm::vec3 size;
    glm::vec3 scale;
    float restY;
};

class RestingHeight : public PhysicsFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingHeight, FollowsSizeAndLossyScale) {
    Ground();
    engine::Node* parent = Node("Parent", {0, 0, 0});
    parent->transform.SetLocalScale(GetParam().scale);
    engine::Node* n = Node("Crate", {0, 4, 0}, parent);
    n->AddComponent<engine::BoxCollider>()->size = GetParam().size;
    n->AddComponent<engine::Rigidbody>();
    Seconds(3);
    EXPECT_NEAR(n->transform.Position().y, GetParam().restY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestingHeight,
                         ::testing::Values(RestCase{"unit", {1, 1, 1}, {1, 1, 1}, 0.5f},
                                           RestCase{"tall", {1, 3, 1}, {1, 1, 1}, 1.5f},
                                           RestCase{"scaledParent", {1, 1, 1}, {2, 2, 2}, 1.0f},
                                           RestCase{"squashed", {1, 1, 1}, {1, 0.5f, 1}, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, RestsOnTerrainAtTheFieldsHeightUnderIt) {
    // A 21 x 21 field with cells of 1 placed at (-10, 1, -10): a plateau 4 high
    // where both sample indices are 10 or more, flat 0 elsewhere.
    engine::Node* ground = Node("Terrain", {-10, 1, -10});
    engine::HeightField field;
    field.samplesX = field.samplesZ = 21;
    field.cellSize = 1.0f;
    field.heights.resize(21 * 21);
    for (int j = 0; j < 21; ++j) {
        for (int i = 0; i < 21; ++i)
            field.At(i, j) = i >= 10 && j >= 10 ? 4.0f : 0.0f;
    }
    ground->AddComponent<engine::Terrain>()->SetField(field);
    ground->AddComponent<engine::TerrainCollider>();

    // A coordinate of 5 falls on sample index 15 and one of -5 on index 5. Only the first crate
    // has both indices on the plateau and rests at 1 + 4 + 0.5 = 5.5; the others rest at 1 + 0 +
    // 0.5 = 1.5.
    engine::Rigidbody* plateau = BodyBox("OnPlateau", {5, 12, 5});
    engine::Rigidbody* lowX = BodyBox("LowX", {5, 12, -5});
    engine::Rigidbody* lowZ = BodyBox("LowZ", {-5, 12, 5});
    Seconds(4);
    EXPECT_NEAR(plateau->GetTransform().Position().y, 5.5f, 0.05f);
    EXPECT_NEAR(lowX->GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_NEAR(lowZ->GetTransform().Position().y, 1.5f, 0.05f);
}

TEST_F(Bodies, WithoutGravityStaysUntilGravityIsSwitchedBackOn) {
    engine::Rigidbody* rb = BodyBall("Balloon", {0, 5, 0});
    rb->useGravity = false;
    Seconds(1);
    EXPECT_FLOAT_EQ(rb->GetTransform().Position().y, 5.0f);
    rb->useGravity = true;  // a settings change, picked up by the next step
    Steps(10);
    EXPECT_LT(rb->GetTransform().Position().y, 4.9f);
}

TEST_F(Bodies, HorizontalVelocitySetEachTickKeepsTheFallOnY) {
    engine::Rigidbody* rb = BodyBall("Runner", {0, 50, 0});
    auto* driver = rb->GetNode().AddComponent<FixedDriver>();
    driver->tick = [rb] {
        // Reads y back and passes it on: the speed gained from gravity lives in that component,
        // and a constant there would undo the fall.
        glm::vec3 v = rb->Velocity();
        rb->SetVelocity({3, v.y, -1});
    };
    Steps(25);
    glm::vec3 p = rb->GetTransform().Position();
    EXPECT_NEAR(p.x, 3.0f * 0.5f, 0.07f);
    EXPECT_NEAR(p.z, -1.0f * 0.5f, 0.03f);
    EXPECT_NEAR(p.y, 50.0f - 9.81f * 0.0004f * 325.0f, 0.01f);
}

TEST_F(Bodies, KinematicBodyFollowsItsTargetAndPushesDynamicOnes) {
    Ground();
    engine::Rigidbody* pusher = BodyBox("Pusher", {0, 0.5f, 0});
    pusher->isKinematic = true;
    engine::Rigidbody* crate = BodyBox("Crate", {2, 0.5f, 0});
    auto* driver = pusher->GetNode().AddComponent<FixedDriver>();
    float x = 0.0f;
    // x is shared with the checks below, which compare against the last target given, so they do
    // not depend on how many ticks two seconds hold.
    driver->tick = [&] {
        x += 0.05f;
        pusher->MovePosition({x, 0.5f, 0});
    };
    Seconds(2);
    EXPECT_NEAR(pusher->GetTransform().Position().x, x, 1e-4f);
    EXPECT_FLOAT_EQ(pusher->GetTransform().Position().y, 0.5f);  // no gravity, no sinking
    EXPECT_GT(crate->GetTransform().Position().x, x + 0.9f);     // shoved ahead of it
}

TEST_F(Bodies, KinematicBodyFollowsItsNodeMovedByCode) {
    engine::Rigidbody* lift = BodyBox("Lift", {0, 0, 0}, {4, 0.2f, 4});
    lift->isKinematic = true;
    Steps(2);
    lift->GetTransform().SetPosition({0, 3, 0});
    Steps(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3.1f, 1e-3f);
    EXPECT_TRUE(hit.rigidbody.Is(lift));
}

TEST_F(Bodies, FrozenAxesDoNotMove) {
    engine::Rigidbody* free = BodyBox("Free", {0, 5, 0});
    engine::Rigidbody* locked = BodyBox("Locked", {5, 5, 0});
    locked->SetFreezeRotation(true);
    locked->freezePositionY = true;
    // The step in the loop runs the whole world, so free moves for 31 steps after its velocity is
    // set and locked for 30. At 1 unit a second locked covers about 30 * 0.02 = 0.6 along x.
    for (engine::Rigidbody* rb : {free, locked}) {
        Steps(1);  // settings reach the simulation
        rb->SetAngularVelocity({2, 3, 1});
        rb->SetVelocity({1, 0, 0});
        rb->AddTorque({0, 5, 0});
    }
    Steps(30);
    EXPECT_LT(free->GetTransform().Position().y, 4.0f);
    // The dot product with the identity is the cosine of half the angle turned, and abs is needed
    // because q and -q are the same rotation. Below 0.99 means more than about 16 degrees.
    EXPECT_LT(std::abs(glm::dot(free->GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 0.99f);
    EXPECT_FLOAT_EQ(locked->GetTransform().Position().y, 5.0f);
    EXPECT_GT(locked->GetTransform().Position().x, 5.5f);  // the free axes still move
    EXPECT_FLOAT_EQ(std::abs(glm::dot(locked->GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f);
    EXPECT_EQ(locked->AngularVelocity(), glm::vec3(0.0f));
}

TEST_F(Bodies, NodeMovedByCodeTeleportsTheBody) {
    Ground();
    engine::Rigidbody* rb = BodyBox("Crate", {0, 0.5f, 0});
    Seconds(1);
    rb->GetTransform().SetPosition({10, 5, 3});
    // After one step x and z must be as set, and y about 0.004 lower: the node's new pose wins
    // over the one Bullet held, and the fall starts at once.
    Steps(1);
    glm::vec3 p = rb->GetTransform().Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    EXPECT_LT(p.y, 5.0f);
    Seconds(3);
    EXPECT_NEAR(rb->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(Bodies, DestroyedRigidbodyLeavesAStaticColliderInPlace) {
    Ground();
    engine::Rigidbody* rb = BodyBox("Carcass", {0, 0.5f, 0});
    Seconds(1);
    // Taken while rb is still valid: the pointer must not be used once the body is destroyed, but
    // the node lives on.
    engine::Node& carcass = rb->GetNode();
    engine.world.Destroy(rb);
    Steps(1);
    ASSERT_EQ(carcass.GetComponent<engine::Rigidbody>(), nullptr);
    auto* box = carcass.GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box->InSimulation());
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);

    engine::Rigidbody* dropped = BodyBox("Dropped", {0.2f, 4, 0});
    Seconds(3);
    EXPECT_NEAR(dropped->GetTransform().Position().y, 1.5f, 0.03f);  // lands on the carcass,
    EXPECT_NEAR(carcass.transform.Position().y, 0.5f, 1e-4f);        // which does not give way
}

enum class Support { Destroyed, Disabled, MovedAway, MadeTrigger };

class LosingSupport : public PhysicsFixture, public ::testing::WithParamInterface<Support> {};

// Bullet does not move a sleeping body, so a crate that nothing woke would hang at 3.5 instead of
// falling to 0.5. The shelf spans y 2 to 3, which means the crate starts out resting on it.
TEST_P(LosingSupport, WakesTheBodiesSleepingOnIt) {
    Ground();
    engine::Node* shelf = StaticBox("Shelf", {0, 2.5f, 0}, {2, 1, 2});
    engine::Rigidbody* crate = BodyBox("Crate", {0, 3.5f, 0});
    Seconds(3.5);
    ASSERT_TRUE(crate->IsSleeping());
    switch (GetParam()) {
        case Support::Destroyed:
            engine.world.Destroy(shelf);
            break;
        case Support::Disabled:
            shelf->GetComponent<engine::BoxCollider>()->SetEnabled(false);
            break;
        case Support::MovedAway:
            shelf->transform.SetPosition({10, 2.5f, 0});
            break;
        case Support::MadeTrigger:
            // Written to the field, not through SetTrigger, so the step has to notice the change
            // by itself.
            shelf->GetComponent<engine::BoxCollider>()->isTrigger = true;
            break;
    }
    Seconds(2);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LosingSupport,
                         ::testing::Values(Support::Destroyed, Support::Disabled, Support::MovedAway,
                                           Support::MadeTrigger));

TEST_F(Bodies, CollidersOnChildNodesFormTheBodysShape) {
    Ground();
    engine::Node* bar = Node("Dumbbell", {0, 3, 0});
    engine::Node* left = Node("Left", {-2, 3, 0}, bar);
    engine::Node* right = Node("Right", {2, 3, 0}, bar);
    left->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    auto* rightBox = right->AddComponent<engine::BoxCollider>();
    auto* rb = bar->AddComponent<engine::Rigidbody>();
    // Keeps the bar level, so that both ends and the node between them settle at the same height.
    rb->SetFreezeRotation(true);
    EXPECT_EQ(rb->Parts().size(), 2u);
    EXPECT_TRUE(rightBox->AttachedRigidbody() == rb);
    Seconds(3);
    // Nothing holds up the middle: the ends rest on the ground.
    EXPECT_NEAR(bar->transform.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right->transform.Position().y, 0.5f, 0.03f);
    engine::RaycastHit hit;
    // The hit tells the part from the body: collider and node are the child's, the rigidbody is
    // the parent's.
    ASSERT_TRUE(engine::Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(hit.collider.Is(rightBox));
    EXPECT_TRUE(hit.rigidbody.Is(rb));
    EXPECT_TRUE(hit.node.Is(right));
    EXPECT_FALSE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 8.0f));  // the gap between the ends
}

TEST_F(Bodies, SettingsComeFromTemplateData) {
    Ground();
    auto json = engine::Json::parse(R"({
        "name": "Animal", "layer": "Enemy", "position": [0, 2, 0],
        "components": [
            {"type": "BoxCollider", "size": [2, 1, 2], "center": [0, 0.5, 0]},
            {"type": "Rigidbody", "mass": 80, "drag": 0.5, "freezeRotationX": true, "freezeRotationZ": true}
        ]})");
    engine::Node* animal = engine::InstantiateJson(engine.world, engine.resources, json, "test", nullptr);
    auto* rb = animal->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass, 80.0f);
    // Y is absent from the JSON and must stay off.
    EXPECT_TRUE(rb->freezeRotationX && !rb->freezeRotationY && rb->freezeRotationZ);
    Seconds(3);
    // The box sits above the node's origin, so the origin comes to rest on the ground.
    EXPECT_NEAR(animal->transform.Position().y, 0.0f, 0.03f);
}

}  // namespace

namespace {

// A plain TEST with its own engine, because PhysicsFixture adds the PhysicsWorld before a test can
// create nodes. Here it is added last and must take in the live components at once: InSimulation
// is checked before the first frame.
TEST(LatePhysics, ComponentsLiveBeforeTheSystemJoinIt) {
    engine::Engine engine;
    engine::Node* ground = engine.world.CreateNode("Ground");
    ground->transform.SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    engine::Node* crate = engine.world.CreateNode("Crate");
    crate->transform.SetPosition({0, 3, 0});
    crate->AddComponent<engine::BoxCollider>();
    auto* rb = crate->AddComponent<engine::Rigidbody>();
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    EXPECT_TRUE(rb->InSimulation());
    for (int i = 0; i < 180; ++i)
        engine.RunFrame(phystest::FrameStep);
    EXPECT_NEAR(crate->transform.Position().y, 0.5f, 0.03f);
}

}  // namespace
