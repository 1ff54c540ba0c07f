// A ray that brings up to date only what told the world of itself (QuerySync::MovedNodes) still
// sees every node where code just put it, but leaves settings written to fields to the next step:
// comparing them all before each of many rays a frame is the cost it is there to save.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"

using engine::Physics;
using engine::QuerySync;
using engine::QueryTriggers;
using phystest::PhysicsFixture;

namespace {

constexpr glm::vec3 Down{0, -1, 0};

bool Hits(const glm::vec3& from, engine::LayerMask mask, QuerySync sync) {
    engine::RaycastHit hit;
    return Physics::Raycast(from, Down, 20.0f, mask, hit, QueryTriggers::Ignore, sync);
}

struct SeenCase {
    const char* name;
    // Changes the world after a step; the box "Crate" stands at (0, 0, 0) on layer "Default".
    void (*change)(PhysicsFixture& f, engine::Node& crate);
    glm::vec3 from;
    bool hit;
};

class MovedNodesQuery : public PhysicsFixture, public ::testing::WithParamInterface<SeenCase> {};

TEST_P(MovedNodesQuery, SeesWhatCodeJustDid) {
    engine::Node* crate = StaticBox("Crate", {0, 0, 0}, {1, 1, 1});
    Steps(1);
    GetParam().change(*this, *crate);
    const engine::LayerMask mask = engine::Layers::Mask({"Default"});
    EXPECT_EQ(Hits(GetParam().from, mask, QuerySync::MovedNodes), GetParam().hit);
    // The full query agrees.
    EXPECT_EQ(Hits(GetParam().from, mask, QuerySync::Everything), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovedNodesQuery,
    ::testing::Values(
        SeenCase{"MovedAway",
                 [](PhysicsFixture&, engine::Node& c) {
                     c.transform.SetPosition({5, 0, 0});
                 },
                 {0, 10, 0},
                 false},
        SeenCase{"MovedUnder",
                 [](PhysicsFixture&, engine::Node& c) {
                     c.transform.SetPosition({5, 0, 0});
                 },
                 {5, 10, 0},
                 true},
        SeenCase{"BodyAdded",
                 [](PhysicsFixture& f, engine::Node&) {
                     f.BodyBox("Fresh", {3, 0, 0});
                 },
                 {3, 10, 0},
                 true},
        SeenCase{
            "LayerChanged", [](PhysicsFixture&, engine::Node& c) { c.SetLayer("Enemy"); }, {0, 10, 0}, false},
        SeenCase{
            "Deactivated", [](PhysicsFixture&, engine::Node& c) { c.SetActive(false); }, {0, 10, 0}, false},
        SeenCase{
            "MadeTrigger",
            [](PhysicsFixture&, engine::Node& c) { c.GetComponent<engine::BoxCollider>()->SetTrigger(true); },
            {0, 10, 0},
            false}),
    [](const auto& info) { return std::string(info.param.name); });

using MovedNodesQuerySettings = PhysicsFixture;

TEST_F(MovedNodesQuerySettings, WaitForTheStepWhileAFullQueryAppliesThemAtOnce) {
    auto* box = StaticBox("Crate", {0, 0, 0}, {1, 1, 1})->GetComponent<engine::BoxCollider>();
    Steps(1);
    const engine::LayerMask mask = engine::Layers::Mask({"Default"});
    const glm::vec3 overGrowth{2, 10, 0};
    box->size = {6, 1, 6};
    EXPECT_FALSE(Hits(overGrowth, mask, QuerySync::MovedNodes));
    EXPECT_TRUE(Hits(overGrowth, mask, QuerySync::Everything));

    box->size = {1, 1, 1};
    EXPECT_TRUE(Hits(overGrowth, mask, QuerySync::MovedNodes)) << "still the grown box until the step";
    Steps(1);
    EXPECT_FALSE(Hits(overGrowth, mask, QuerySync::MovedNodes));
}

}  // namespace
