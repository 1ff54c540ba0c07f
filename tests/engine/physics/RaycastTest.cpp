/*
 * Casts rays through a small fixed scene and checks the reported node, collider, distance, point
 * and normal, or that nothing is hit. Raycasts builds the scene and RaycastCases runs a table of
 * single rays over it; the other tests cover lists of hits, the ignored layer, moved nodes,
 * terrain and an engine with no PhysicsWorld. No test here runs a physics step, so rays find the
 * colliders only because a query first brings the simulation up to date.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Terrain.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"

using engine::Physics;
using engine::QueryTriggers;
using phystest::PhysicsFixture;

namespace {

// Along +z: a solid box on layer "Enemy" spanning z 4.5..5.5, then a trigger
// on "Water" spanning z 8..12.
struct Raycasts : PhysicsFixture {
    engine::Node* box = nullptr;
    engine::Node* water = nullptr;
    Raycasts() {
        box = StaticBox("Box", {0, 0, 5}, {1, 1, 1});
        box->SetLayer("Enemy");
        water = StaticBox("Water", {0, 0, 10}, {4, 4, 4}, true);
        water->SetLayer("Water");
    }
};

// One ray and what it must find. With a null expectNode the distance is not looked at, so those
// rows give 0.
struct RayCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    engine::LayerMask mask;
    QueryTriggers triggers;
    const char* expectNode;  // nullptr: no hit
    float expectDistance;
};

class RaycastCases : public Raycasts, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, FindTheNearestAcceptedCollider) {
    const RayCase& c = GetParam();
    engine::RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.triggers);
    // Returns before the checks below: for zeroDirection, glm::normalize would divide by a zero
    // length.
    if (!c.expectNode) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.node->Name(), c.expectNode);
    EXPECT_TRUE(hit.collider.Is(hit.node->GetComponent<engine::Collider>()));
    EXPECT_NEAR(hit.distance, c.expectDistance, 1e-3f);
    // Distances are in world units whatever the direction's length: {0, 0, 7} from z -5 must still
    // meet the box at -5 + 9.5 = 4.5.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.expectDistance)), 0.0f,
                1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1.0f, 1e-4f);  // faces the ray
}

constexpr engine::LayerMask All = engine::Layers::All;
const float Inf = Physics::Infinity;

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCases,
    ::testing::Values(
        RayCase{"hit", {0, 0, -5}, {0, 0, 1}, Inf, All, QueryTriggers::Ignore, "Box", 9.5f},
        RayCase{"unnormalizedDirection", {0, 0, -5}, {0, 0, 7}, Inf, All, QueryTriggers::Ignore, "Box", 9.5f},
        RayCase{"miss", {0, 0, -5}, {0, 0, -1}, Inf, All, QueryTriggers::Ignore, nullptr, 0},
        RayCase{"missBeside", {0, 2, -5}, {0, 0, 1}, Inf, All, QueryTriggers::Ignore, nullptr, 0},
        RayCase{"tooShort", {0, 0, -5}, {0, 0, 1}, 9.4f, All, QueryTriggers::Ignore, nullptr, 0},
        RayCase{"justLongEnough", {0, 0, -5}, {0, 0, 1}, 9.6f, All, QueryTriggers::Ignore, "Box", 9.5f},
        RayCase{"zeroDirection", {0, 0, -5}, {0, 0, 0}, Inf, All, QueryTriggers::Ignore, nullptr, 0},
        RayCase{"farAway", {0, 0, -5000}, {0, 0, 1}, Inf, All, QueryTriggers::Ignore, "Box", 5004.5f},
        RayCase{"maskSkipsBox",
                {0, 0, -5},
                {0, 0, 1},
                Inf,
                ~engine::Layers::Mask({"Enemy"}),
                QueryTriggers::Ignore,
                nullptr,
                0},
        RayCase{"maskSkipsBoxTriggersAsked",
                {0, 0, -5},
                {0, 0, 1},
                Inf,
                ~engine::Layers::Mask({"Enemy"}),
                QueryTriggers::Collide,
                "Water",
                13.0f},
        RayCase{"triggerMaskedOut",
                {0, 0, -5},
                {0, 0, 1},
                Inf,
                engine::Layers::Mask({"Water"}),
                QueryTriggers::Ignore,
                nullptr,
                0},
        RayCase{"startsInsideTheBox", {0, 0, 5}, {0, 0, 1}, Inf, All, QueryTriggers::Collide, "Water", 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasts, AllHitsComeNearestFirstOncePerCollider) {
    auto hits = Physics::RaycastAll({0, 0, -5}, {0, 0, 1}, Physics::Infinity, engine::Layers::All,
                                    QueryTriggers::Collide);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hits[0].node.Is(box));
    EXPECT_TRUE(hits[1].node.Is(water));
    EXPECT_NEAR(hits[1].distance, 13.0f, 1e-3f);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, -5}, {0, 0, 1}).size() == 1u);  // triggers left out by default
}

// The water behind the box is a trigger, so with the box skipped the first ray finds nothing at
// all.
TEST_F(Raycasts, IgnoreRaycastLayerIsSkippedUnlessTheMaskNamesIt) {
    box->SetLayer("Ignore Raycast");
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
    EXPECT_TRUE(
        Physics::Raycast({0, 0, -5}, {0, 0, 1}, Physics::Infinity, engine::Layers::Mask({"Ignore Raycast"})));
}

// With the centre at z 2 the near face is at 1.5, 6.5 from the ray's start; a stale pose would
// give 9.5.
TEST_F(Raycasts, SeeANodeMovedByCodeBeforeTheNextStep) {
    box->transform.SetPosition({0, 0, 2});
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

// 33 samples make 32 cells of 8, a field 256 wide that runs from the node's (100, 200) to (356,
// 456) in x and z. The three points lie inside it.
TEST_F(PhysicsFixture, RayDownOntoTerrainFindsTheGroundHeight) {
    engine::Node* ground = Node("Terrain", {100, -3, 200});
    auto* terrain = ground->AddComponent<engine::Terrain>();
    terrain->shape.samples = 33;
    terrain->shape.cellSize = 8.0f;
    ground->AddComponent<engine::TerrainCollider>();
    for (glm::vec3 at : {glm::vec3(140, 100, 260), glm::vec3(301, 100, 333), glm::vec3(222, 100, 205)}) {
        SCOPED_TRACE(at.x);
        engine::RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at, {0, -1, 0}, hit));
        // Bullet splits each cell into two flat triangles; the terrain samples bilinearly.
        EXPECT_NEAR(hit.point.y, terrain->SampleHeight(at), 0.6f);
        EXPECT_GT(hit.normal.y, 0.5f);
        EXPECT_TRUE(hit.node.Is(ground));
        // A ray of 1 unit from high above reaches nothing.
        EXPECT_FALSE(Physics::Raycast(at, {0, -1, 0}, 1.0f));
    }
    EXPECT_FALSE(Physics::Raycast({50, 100, 50}, {0, -1, 0}));  // off the field
}

// A plain TEST, since PhysicsFixture would add a PhysicsWorld. Queries are static calls and must
// cope with there being none.
TEST(RaycastWithoutPhysics, HitsNothing) {
    engine::Engine engine;
    engine::Node* n = engine.world.CreateNode("Box");
    n->AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, -5}, {0, 0, 1}).empty());
}

}  // namespace
