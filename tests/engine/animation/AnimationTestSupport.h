#pragma once
// Shared set-up of the animation tests: an engine reading the animation
// fixtures with the animation system installed, a small node tree
// ("Walker" > "Body" > "Tail") and an event receiver that records.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPaths.h"

namespace animtest {

// Records every event into journal; onEvent runs after recording.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(std::string_view)> onEvent;

    bool OnAnimationEvent(std::string_view handler) override {
        if (journal) journal->emplace_back(handler);
        if (onEvent) onEvent(handler);
        return true;
    }
};

using LogCapture = testsupport::LogCapture;

struct AnimationTest : ::testing::Test {
    engine::Engine engine{
        engine::EngineConfig{.seed = 1, .assetRoots = {testsupport::FixturesDir() / "animation"}}};
    engine::Node* walker = engine.world.CreateNode("Walker");
    engine::Node* body = engine.world.CreateNode("Body", walker);
    engine::Node* tail = engine.world.CreateNode("Tail", body);

    AnimationTest() { engine::AnimationSystem::Install(engine); }

    engine::Animator* Animate(engine::Node* node, const std::string& controller) {
        auto* a = node->AddComponent<engine::Animator>();
        a->controller = controller;
        return a;
    }
    EventLog* Listen(engine::Node* node, std::vector<std::string>& journal) {
        auto* log = node->AddComponent<EventLog>();
        log->journal = &journal;
        return log;
    }
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(dt);
    }
    // One frame of `seconds` game time, however long: real frames are capped.
    void BigFrame(float seconds) {
        const float scale = engine.time.TimeScale();
        engine.time.SetTimeScale(seconds / 0.25f);
        engine.RunFrame(0.25);
        engine.time.SetTimeScale(scale);
    }
};

inline void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q included).
inline void ExpectRotation(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

}  // namespace animtest
