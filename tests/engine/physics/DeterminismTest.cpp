/*
 * Plays the same busy physics scene twice in one process and requires exactly equal results.
 * RunScene builds a world of its own, lets it run for 4 seconds and copies out the final poses and
 * the trigger events. Any state that leaks from one run to the next, or any dependence on
 * addresses or timing that reaches the results, can show up as a difference.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestSupport.h"
#include "engine/core/Terrain.h"
#include "engine/physics/TerrainCollider.h"

using phystest::PhysicsFixture;

namespace {

struct Snapshot {
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    std::vector<std::string> events;
};

// Boxes and balls tumbling onto hills and into each other, one of them pushed
// about from its physics tick, a trigger volume counting visits.
Snapshot RunScene() {
    // The empty TestBody makes the fixture a concrete class that can be created outside a gtest
    // test. Being local, it gives each run a fresh world that is gone on return. gtest does not
    // call SetUp on an object made this way.
    struct Scene : PhysicsFixture {
        void TestBody() override {}
    } scene;
    engine::Node* ground = scene.Node("Terrain", {-40, -10, -40});
    auto* terrain = ground->AddComponent<engine::Terrain>();
    terrain->shape.samples = 21;
    terrain->shape.cellSize = 4.0f;
    terrain->shape.heightScale = 8.0f;
    terrain->shape.featureSize = 30.0f;
    ground->AddComponent<engine::TerrainCollider>();
    engine::Node* zone = scene.StaticBox("Zone", {0, 0, 0}, {12, 30, 12}, true);
    scene.Probe(zone, "Zone");

    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 24; ++i) {
        // Five columns, with each body 1.1 higher than the one before, so they land one after
        // another. Body 7 starts at x = 2 * 1.3 - 3 = -0.4, y = 12.7 and z = 1.2 - 3 = -1.8.
        glm::vec3 at(static_cast<float>(i % 5) * 1.3f - 3.0f, 5.0f + static_cast<float>(i) * 1.1f,
                     static_cast<float>(i / 5) * 1.2f - 3.0f);
        engine::Rigidbody* rb = i % 2 ? scene.BodyBall("B" + std::to_string(i), at, 0.4f)
                                      : scene.BodyBox("C" + std::to_string(i), at, {0.8f, 0.6f, 1.0f});
        // The tilt comes from the index, not from random numbers, so both runs start alike.
        rb->GetTransform().SetEulerAngles({static_cast<float>(i) * 13.0f, static_cast<float>(i) * 7.0f, 0});
        bodies.push_back(rb);
    }
    auto* pushed = bodies[3];
    pushed->GetNode().AddComponent<phystest::FixedDriver>()->tick = [pushed] { pushed->AddForce({4, 0, 2}); };
    scene.Seconds(4);

    // Poses are copied as values, because the body pointers are of no use once the scene is gone.
    Snapshot s;
    for (auto* rb : bodies) {
        s.positions.push_back(rb->GetTransform().Position());
        s.rotations.push_back(rb->GetTransform().Rotation());
    }
    s.events = scene.journal;
    return s;
}

TEST(Determinism, TwoIdenticalRunsGiveIdenticalResults) {
    Snapshot a = RunScene();
    Snapshot b = RunScene();
    ASSERT_EQ(a.positions.size(), b.positions.size());
    for (size_t i = 0; i < a.positions.size(); ++i) {
        SCOPED_TRACE(i);
        // Bit for bit, not approximately.
        EXPECT_EQ(a.positions[i], b.positions[i]);
        EXPECT_EQ(a.rotations[i], b.rotations[i]);
    }
    EXPECT_EQ(a.events, b.events);
    // Two empty journals would be equal too, so this makes sure the trigger really took part.
    EXPECT_FALSE(a.events.empty());
}

}  // namespace
