/*
 * Moves a character controller in small fixed steps through simple scenes and checks where it ends
 * up and what it reports about contact. Walkers provides the controller and the walking loop, and
 * the tests with parameters run one scene on both sides of a limit, for step height and for slope.
 * Move alone changes the walker's position; the simulation is stepped just where bodies and
 * triggers have to react to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Terrain.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"

using engine::CollisionFlags;
using phystest::PhysicsFixture;

namespace {

// A walker 2 high with radius 0.5 whose node is at its feet.
struct Walkers : PhysicsFixture {
    // Raising the centre by half the height of 2 puts the bottom at the node, so the node's
    // position can be read as the height of the feet.
    engine::CharacterController* Walker(const glm::vec3& feet) {
        engine::Node* n = Node("Walker", feet);
        auto* cc = n->AddComponent<engine::CharacterController>();
        cc->center = {0, 1, 0};
        return cc;
    }
    void Walk(engine::CharacterController* cc, const glm::vec3& step, int times) {
        for (int i = 0; i < times; ++i)
            cc->Move(step);
    }
};

TEST_F(Walkers, SlidesAlongAWallInsteadOfStopping) {
    Ground();
    StaticBox("Wall", {0, 1, 2}, {40, 2, 1});  // its face at z = 1.5
    auto* cc = Walker({0, 0.01f, 0});
    // Asks for 5 units along both x and z. The wall takes most of the z part, while x should come
    // through almost whole.
    Walk(cc, {0.1f, 0, 0.1f}, 50);
    glm::vec3 p = cc->GetTransform().Position();
    // The centre stops one radius plus the skin away from the wall's face.
    EXPECT_NEAR(p.z, 1.5f - 0.5f - cc->skinWidth, 0.02f);
    EXPECT_GT(p.x, 4.5f);  // the blocked part of the motion is not lost to the sideways part
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_TRUE(cc->collisionFlags & CollisionFlags::Sides);
}

struct LedgeCase {
    const char* name;
    float height;
    bool climbs;
};

class Ledges : public Walkers, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(Ledges, StepUpOnlyWithinStepOffset) {
    Ground();
    const float h = GetParam().height;
    // Centred at half its height, the box stands on the ground with its top at y = h.
    StaticBox("Ledge", {4, h / 2, 0}, {4, h, 4});  // from x = 2 to 6
    auto* cc = Walker({0, 0.01f, 0});
    // The cases are chosen around this default: 0.28 is just below it and 0.6 clearly above. With
    // another default they would no longer test the limit, so the test stops here.
    ASSERT_FLOAT_EQ(cc->stepOffset, 0.3f);
    // 40 steps of 0.1 lead to x = 4, the middle of the ledge, if nothing blocks. The small
    // downward part presses the walker to the ground, which the grounded check at the end relies
    // on.
    Walk(cc, {0.1f, -0.05f, 0}, 40);
    glm::vec3 p = cc->GetTransform().Position();
    if (GetParam().climbs) {
        EXPECT_NEAR(p.x, 4.0f, 0.05f);
        EXPECT_NEAR(p.y, h, 0.05f);
    } else {
        // Blocked by the face at x = 2, the centre stays one radius of 0.5 before it.
        EXPECT_NEAR(p.x, 2.0f - 0.5f, 0.05f);
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
    }
    EXPECT_TRUE(cc->isGrounded);
}

INSTANTIATE_TEST_SUITE_P(Cases, Ledges,
                         ::testing::Values(LedgeCase{"low", 0.2f, true},
                                           LedgeCase{"justBelowStep", 0.28f, true},
                                           LedgeCase{"high", 0.6f, false}, LedgeCase{"wall", 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class Slopes : public Walkers, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, ClimbOnlyUpToTheSlopeLimit) {
    Ground();
    // A mesh ramp rising along +x from x = 2, 6 wide.
    const float rise = 4.0f * std::tan(glm::radians(GetParam().degrees));
    engine::Node* ramp = Node("Ramp", {0, 0, 0});
    // The vertex order makes both triangles face up: the cross product of the first one's edges,
    // (0, 0, 6) and (4, rise, 6), is (-6 * rise, 24, 0). Reversing the order would turn the faces
    // down.
    ramp->AddComponent<engine::MeshCollider>()->SetMesh({{2, 0, -3}, {2, 0, 3}, {6, rise, 3}, {6, rise, -3}},
                                                        {0, 1, 2, 0, 2, 3});
    auto* cc = Walker({0, 0.01f, 0});
    for (int i = 0; i < 40; ++i)
        cc->Move({0.1f, -0.1f, 0});
    glm::vec3 p = cc->GetTransform().Position();
    if (GetParam().climbs) {
        // The free distance would be 4, so 3.5 leaves some room for motion lost on the ramp. At
        // that x the surface is about 0.55 high.
        EXPECT_GT(p.x, 3.5f);
        EXPECT_GT(p.y, 0.3f);
        EXPECT_TRUE(cc->isGrounded);
    } else {
        EXPECT_LT(p.x, 2.5f);
        EXPECT_LT(p.y, 0.35f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Slopes,
                         ::testing::Values(SlopeCase{"gentle", 20.0f, true},
                                           SlopeCase{"steep", 65.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Walkers, FallsOntoTerrainAndStaysGroundedWalkingOverIt) {
    // 17 samples make 16 cells of 8, a width of 128, so a corner at -64 centres the terrain under
    // the walker.
    engine::Node* ground = Node("Terrain", {-64, -5, -64});
    auto* terrain = ground->AddComponent<engine::Terrain>();
    terrain->shape.samples = 17;
    terrain->shape.cellSize = 8.0f;
    terrain->shape.heightScale = 6.0f;
    ground->AddComponent<engine::TerrainCollider>();
    auto* cc = Walker({0, 20, 0});
    int moves = 0;
    // The cap ends the loop if the walker misses the ground: 200 moves of 0.25 would take it from
    // 20 down to -30, far below the terrain's node.
    while (!cc->isGrounded && moves < 200) {
        cc->Move({0, -0.25f, 0});
        ++moves;
    }
    ASSERT_TRUE(cc->isGrounded);
    EXPECT_NEAR(cc->GetTransform().Position().y, terrain->SampleHeight(cc->GetTransform().Position()), 0.3f);
    for (int i = 0; i < 100; ++i) {
        cc->Move({0.1f, -0.02f, 0.05f});
        // Checked after each move, since a single step without ground contact would be hidden by a
        // check at the end.
        ASSERT_TRUE(cc->isGrounded) << "after " << i << " moves";
    }
    EXPECT_NEAR(cc->GetTransform().Position().x, 10.0f, 0.5f);
}

TEST_F(Walkers, BlocksRigidBodiesAndCountsForTriggers) {
    Ground();
    auto* cc = Walker({0, 0.01f, 0});
    engine::Rigidbody* crate = BodyBox("Crate", {0, 4, 0});
    crate->SetFreezeRotation(true);
    crate->freezePositionX = crate->freezePositionZ = true;  // so it can balance on the round top
    engine::Node* zone = StaticBox("Zone", {5, 1, 0}, {2, 2, 2}, true);
    Probe(zone, "Zone");
    Seconds(2);
    // The walker's top is at 2 and half the crate adds 0.5.
    EXPECT_NEAR(crate->GetTransform().Position().y, 2.5f, 0.05f);  // on the walker's head
    // 50 steps of 0.1 bring the walker to x = 5, the middle of the zone, and out from under the
    // crate.
    Walk(cc, {0.1f, 0, 0}, 50);
    // The trigger is reported by the simulation, so a step has to run before the journal is read.
    Steps(1);
    EXPECT_EQ(journal.front(), "Zone.enter:Walker");
    Seconds(2);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);  // once the walker is out from under it
}

}  // namespace
