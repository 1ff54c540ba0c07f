// The simulation hears of nodes that moved or changed instead of looking at
// every node each step: these cases are the ones such tracking gets wrong.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <string>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"

using engine::Physics;
using phystest::FixedDriver;
using phystest::PhysicsFixture;

namespace {

using Tracking = PhysicsFixture;

TEST_F(Tracking, CodeMovingABodyEveryTickAfterItsWriteBackIsHeardEachTime) {
    engine::Rigidbody* rb = BodyBox("Held", {0, 5, 0});
    auto* driver = rb->GetNode().AddComponent<FixedDriver>();
    driver->tick = [rb] { rb->GetTransform().SetPosition({0, 5, 0}); };
    Steps(30);
    // Held at 5 before each step, it only falls within one step (0.6 s of free fall would be 1.8).
    EXPECT_GT(rb->GetTransform().Position().y, 4.8f);
}

TEST_F(Tracking, ColliderFollowsAParentMovedTwiceBetweenSteps) {
    engine::Node* holder = Node("Holder", {0, 0, 0});
    engine::Node* shelf = Node("Shelf", {0, 1, 0}, holder);
    shelf->AddComponent<engine::BoxCollider>();
    Steps(1);
    holder->transform.SetPosition({10, 0, 0});
    holder->transform.SetPosition({20, 0, 0});
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({10, 10, 0}, {0, -1, 0}));
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(&hit.collider->GetNode(), shelf);
}

TEST_F(Tracking, PartOnAChildOfAnAwakeBodyFollowsAMoveByCode) {
    engine::Rigidbody* rb = BodyBox("Crate", {0, 5, 0});
    rb->useGravity = false;
    engine::Node* arm = Node("Arm", {2, 5, 0}, &rb->GetNode());
    arm->AddComponent<engine::BoxCollider>();
    // Each step writes the body's pose, which moves the arm along with it.
    Steps(3);
    arm->transform.SetLocalPosition({0, 0, 4});
    EXPECT_FALSE(Physics::Raycast({2, 10, 0}, {0, -1, 0}));
    EXPECT_TRUE(Physics::Raycast({0, 10, 4}, {0, -1, 0}));
}

TEST_F(Tracking, BodyAddedThisFrameIsSeenByAQueryAtOnce) {
    BodyBox("Fresh", {0, 0, 0});
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(Tracking, BodyAtRestLeavesItsNodeAlone) {
    Ground();
    engine::Rigidbody* rb = BodyBox("Crate", {0, 0.5f, 0});
    Seconds(4);
    ASSERT_TRUE(rb->IsSleeping());
    const uint64_t version = rb->GetTransform().Version();
    Steps(10);
    EXPECT_EQ(rb->GetTransform().Version(), version);
}

// A single part's place in its body does not change when the node turns; worked out from world
// poses far from the origin it differs by rounding, and the body was rebuilt for it: taken out of
// Bullet and put back, its contacts dropped until the next step found them again.
TEST_F(Tracking, TurningABodyByCodeKeepsItsContacts) {
    StaticBox("Floor", {300, -0.5f, 300}, {20, 1, 20});
    // Its box off the node's origin, as an animal's is: the rounding is in the offset's turn.
    engine::Node* animal = Node("Animal", {300, 0, 300});
    auto* box = animal->AddComponent<engine::BoxCollider>();
    box->center = {0.1f, 0.5f, 0.7f};
    auto* rb = animal->AddComponent<engine::Rigidbody>();
    rb->SetFreezeRotation(true);
    Steps(5);
    btDispatcher& contacts = *physics.BulletWorld().getDispatcher();
    ASSERT_EQ(contacts.getNumManifolds(), 1);
    for (int turn = 1; turn <= 8; ++turn) {
        rb->GetTransform().SetRotation(glm::angleAxis(0.37f * static_cast<float>(turn), glm::vec3(0, 1, 0)));
        physics.SyncTransforms();
        EXPECT_EQ(contacts.getNumManifolds(), 1) << "turn " << turn;
        Steps(1);
    }
}

// Something queued for the next step goes away before it.
struct GoneCase {
    const char* name;
    void (*make)(engine::World& world, engine::Rigidbody& rb);
    bool boxStays;  // as a static collider
};

class GoneBeforeTheStep : public PhysicsFixture, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneBeforeTheStep, LeavesNothingBehind) {
    Ground();
    engine::Rigidbody* rb = BodyBox("Crate", {0, 0.5f, 0});
    Steps(1);
    // Queued twice over: moved by code and rebuilt, waiting to go back in.
    rb->GetTransform().SetPosition({3, 0.5f, 0});
    rb->mass = 5.0f;
    rb->GetNode().AddComponent<engine::SphereCollider>()->center = {0, 1, 0};
    GetParam().make(engine.world, *rb);
    Steps(2);
    EXPECT_EQ(physics.BodyCount(), 0u);
    // Down to just above the ground: the box top is at 1.
    EXPECT_EQ(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 9.2f), GetParam().boxStays);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoneBeforeTheStep,
    ::testing::Values(
        GoneCase{"DestroyNode",
                 [](engine::World& w, engine::Rigidbody& rb) { w.DestroyImmediate(&rb.GetNode()); }, false},
        GoneCase{"DestroyBody", [](engine::World& w, engine::Rigidbody& rb) { w.DestroyImmediate(&rb); },
                 true},
        GoneCase{"DisableBody", [](engine::World&, engine::Rigidbody& rb) { rb.SetEnabled(false); }, true},
        GoneCase{"DeactivateNode",
                 [](engine::World&, engine::Rigidbody& rb) { rb.GetNode().SetActive(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
