// Bodies and shapes the simulation keeps in shared storage: equal colliders
// share one shape, and body storage is reused as bodies come and go.
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using phystest::PhysicsFixture;

using SharedShapes = PhysicsFixture;

TEST_F(SharedShapes, EqualCollidersShareAShapeAndAResizeChangesOnlyItsOwn) {
    Ground();
    engine::Rigidbody* a = BodyBox("A", {-3, 2, 0});
    engine::Rigidbody* b = BodyBox("B", {3, 2, 0});
    BodyBall("BallA", {-3, 2, 4});
    BodyBall("BallB", {3, 2, 4});
    Seconds(2);
    EXPECT_EQ(physics.SharedShapeCount(), 3u);  // ground, unit box, ball

    b->GetNode().GetComponent<engine::BoxCollider>()->size = {1, 3, 1};
    Seconds(2);
    EXPECT_NEAR(a->GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(b->GetTransform().Position().y, 1.5f, 0.03f);
    EXPECT_EQ(physics.SharedShapeCount(), 4u);

    engine.world.DestroyImmediate(&b->GetNode());
    EXPECT_EQ(physics.SharedShapeCount(), 3u);
    Seconds(0.5);
    EXPECT_NEAR(a->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(SharedShapes, CapsulesAlongDifferentAxesKeepTheirOwnShapes) {
    Ground();
    std::vector<engine::Node*> capsules;
    for (int axis = 0; axis < 3; ++axis) {
        engine::Node* n = Node("Capsule" + std::to_string(axis), {static_cast<float>(axis) * 4.0f, 3, 0});
        auto* c = n->AddComponent<engine::CapsuleCollider>();
        c->direction = axis;
        n->AddComponent<engine::Rigidbody>()->SetFreezeRotation(true);
        capsules.push_back(n);
    }
    Seconds(3);
    // Lying down a capsule rests on its radius, standing up on half its height.
    EXPECT_NEAR(capsules[0]->transform.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(capsules[1]->transform.Position().y, 1.0f, 0.03f);
    EXPECT_NEAR(capsules[2]->transform.Position().y, 0.5f, 0.03f);
}

using BodyStorage = PhysicsFixture;

// More bodies than one block of storage holds, half of them replaced while
// they fall: a new body in a freed place starts from rest where it is put.
TEST_F(BodyStorage, ReplacedBodiesStartAfreshAndEveryBodyStillSimulates) {
    Ground(60.0f);
    auto position = [](int i, float y) {
        return glm::vec3(-45.0f + (i % 30) * 3.0f, y, -45.0f + (i / 30) * 3.0f);
    };
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 600; ++i)
        bodies.push_back(BodyBox("Body" + std::to_string(i), position(i, 20.0f)));
    Seconds(1);
    for (int i = 0; i < 600; i += 2) {
        ASSERT_LT(bodies[i]->Velocity().y, -5.0f);
        engine.world.DestroyImmediate(&bodies[i]->GetNode());
    }
    for (int i = 0; i < 600; i += 2) {
        bodies[i] = BodyBox("New" + std::to_string(i), position(i, 10.0f));
        EXPECT_EQ(bodies[i]->Velocity(), glm::vec3(0.0f));
    }
    EXPECT_EQ(physics.BodyCount(), 600u);
    Seconds(4);
    for (int i = 0; i < 600; ++i)
        EXPECT_NEAR(bodies[i]->GetTransform().Position().y, 0.5f, 0.03f) << i;
}

}  // namespace
