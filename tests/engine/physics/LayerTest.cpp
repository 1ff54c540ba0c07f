/*
 * Checks which layers collide with each other, from the data to the effect in the simulation. The
 * first tests read the matrix from JSON text and from the resource folder and ask it about pairs
 * of layers. The later ones hand a matrix to the physics world and watch whether a box lands or
 * falls through and whether a trigger reports a visitor.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "tests/support/TestPaths.h"

using phystest::PhysicsFixture;

namespace {

int L(const char* name) {
    return engine::Layers::NameToLayer(name);
}

struct MatrixCase {
    const char* name;
    const char* json;
    std::vector<std::pair<const char*, const char*>> apart;
    std::vector<std::pair<const char*, const char*>> together;
};

class MatrixData : public ::testing::TestWithParam<MatrixCase> {};

// Pairs that are kept apart are asked in both orders, because an entry lists a pair once but must
// hold whichever layer comes first.
TEST_P(MatrixData, ListsThePairsThatDoNotCollide) {
    engine::LayerCollisionMatrix m;
    m.Load(engine::Json::parse(GetParam().json), "test");
    for (auto [a, b] : GetParam().apart) {
        EXPECT_FALSE(m.Collide(L(a), L(b))) << a << " / " << b;
        EXPECT_FALSE(m.Collide(L(b), L(a))) << b << " / " << a;
    }
    for (auto [a, b] : GetParam().together)
        EXPECT_TRUE(m.Collide(L(a), L(b))) << a << " / " << b;
}

// In the last case the entry ["Enemy", 7] is not skipped: it is the one entry that can keep Enemy
// and Ground apart, so a number is taken as a layer too. The unknown name and the entry with a
// single element are dropped without spoiling the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixData,
    ::testing::Values(MatrixCase{"empty", "{}", {}, {{"Default", "Default"}, {"Player", "Water"}}},
                      MatrixCase{"pair",
                                 R"({"ignore": [["Player", "Water"]]})",
                                 {{"Player", "Water"}},
                                 {{"Player", "Player"}, {"Water", "Enemy"}}},
                      MatrixCase{"wildcard",
                                 R"({"ignore": [["UI", "*"]]})",
                                 {{"UI", "Default"}, {"UI", "UI"}},
                                 {{"Default", "Enemy"}}},
                      MatrixCase{"unknownNamesSkipped",
                                 R"({"ignore": [["Nope", "Player"], ["Enemy", 7], [1]]})",
                                 {{"Enemy", "Ground"}},
                                 {{"Player", "Player"}, {"Player", "Default"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerMatrixLoading, ComesFromTheResourcesAndReportsBadEntries) {
    std::vector<std::string> warnings;
    // Collects what is logged above Info while the matrix loads. The sink refers to a local
    // variable, so it is removed before the test ends, and right after loading so that later
    // messages do not change the count.
    int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) warnings.emplace_back(text);
    });
    engine::Engine engine(engine::EngineConfig{1, {testsupport::FixturesDir() / "physics"}});
    // Adding the system is enough to load the matrix from the resource folder given to the engine;
    // no other call is made before the checks.
    auto& physics = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(physics.LayerMatrix().Collide(L("Player"), L("Enemy")));
    EXPECT_FALSE(physics.LayerMatrix().Collide(L("Ground"), L("Decoration")));
    EXPECT_TRUE(physics.LayerMatrix().Collide(L("Player"), L("Water")));
    // Exactly one warning, naming the bad entry, while the pairs checked above still took effect.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Nonexistent"), std::string::npos);
}

struct LayerPairCase {
    const char* name;
    bool ignored;
};

class LayerPairs : public PhysicsFixture, public ::testing::WithParamInterface<LayerPairCase> {
protected:
    void SetUp() override {
        engine::LayerCollisionMatrix m;
        // Set takes whether the two layers collide, hence the negation. The matrix is in place
        // before the test body creates its objects.
        m.Set(L("Player"), L("Enemy"), !GetParam().ignored);
        physics.SetLayerMatrix(m);
    }
};

// The floor's top is at y = 0, so a box of height 1 comes to rest at 0.5 if the layers collide.
// The visitor starts inside the zone without gravity, so its enter event depends on the layers and
// not on any movement.
TEST_P(LayerPairs, DecideContactsAndTriggers) {
    StaticBox("EnemyFloor", {0, -0.5f, 0}, {10, 1, 10})->SetLayer("Enemy");
    engine::Node* zone = StaticBox("EnemyZone", {20, 0, 0}, {4, 4, 4}, true);
    zone->SetLayer("Enemy");
    Probe(zone, "Zone");
    engine::Rigidbody* faller = BodyBox("Faller", {0, 3, 0});
    faller->GetNode().SetLayer("Player");
    engine::Rigidbody* visitor = BodyBall("Visitor", {20, 0, 0});
    visitor->useGravity = false;
    visitor->GetNode().SetLayer("Player");
    Seconds(2);
    if (GetParam().ignored) {
        // Two seconds of free fall from 3 cover nearly 20 units, so -2 is passed by a wide margin.
        EXPECT_LT(faller->GetTransform().Position().y, -2.0f);  // fell through
        EXPECT_TRUE(journal.empty());
    } else {
        EXPECT_NEAR(faller->GetTransform().Position().y, 0.5f, 0.03f);
        EXPECT_EQ(journal.front(), "Zone.enter:Visitor");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerPairs,
                         ::testing::Values(LayerPairCase{"colliding", false}, LayerPairCase{"ignored", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The matrix keeps Player and Enemy apart from the start, but the box first has another layer and
// lands. After the fall of 2.5 it has over a second to settle, so the change has to reach a body
// at rest, which must then start falling again without being touched.
TEST_F(PhysicsFixture, ChangingANodesLayerAtRunTimeRefilesIt) {
    engine::LayerCollisionMatrix m;
    m.Set(L("Player"), L("Enemy"), false);
    physics.SetLayerMatrix(m);
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10})->SetLayer("Enemy");
    engine::Rigidbody* faller = BodyBox("Faller", {0, 3, 0});
    Seconds(2);
    ASSERT_NEAR(faller->GetTransform().Position().y, 0.5f, 0.03f);
    faller->GetNode().SetLayer("Player");
    Seconds(1);
    EXPECT_LT(faller->GetTransform().Position().y, -1.0f);
}

}  // namespace
