// A step over many passes of a short looping clip stays cheap, and absurd speeds are refused.
#include <fstream>

#include "AnimationTestSupport.h"
#include "engine/animation/PassedEvents.h"

namespace {

using engine::LogLevel;
using Journal = std::vector<std::string>;

TEST(PassedEvents, WholePassesSkippedInOneStepCollapseIntoOne) {
    const std::vector<engine::AnimationEvent> events = {{0.005f, "a"}, {0.015f, "b"}};
    struct Row {
        const char* name;
        double to;
    };
    const Row rows[] = {{"a million passes", 1e6 + 0.25}, {"beyond any integer", 1e30}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<engine::PassedEvent> out;
        engine::CollectPassedEvents(events, 0.02f, true, {.from = 0.25, .to = row.to}, 0, out);
        engine::SortPassedEvents(out);
        // Each event: its first pass, once for all the passes in between, its last.
        ASSERT_EQ(out.size(), 6u);
        EXPECT_EQ(out[0].handler, "b");  // 0.75 comes first: the step starts at 0.25
        EXPECT_DOUBLE_EQ(out[0].fraction, 0.5 / (row.to - 0.25));
        for (size_t i = 1; i < out.size(); ++i)
            EXPECT_LE(out[i - 1].fraction, out[i].fraction);
    }
    // A few passes in one step still fire every one of them.
    std::vector<engine::PassedEvent> out;
    engine::CollectPassedEvents(events, 0.02f, true, {.from = 0.0, .to = 3.0}, 0, out);
    EXPECT_EQ(out.size(), 6u);
}

struct ExtremeSpeed : ::testing::Test {
    testsupport::ScopedTempDir assets{"anim-speed"};
    std::unique_ptr<engine::Engine> engine;
    Journal seen;
    animtest::LogCapture log;

    // A looping 0.02 s clip with an event in the middle, played by one state at this speed.
    engine::Animator* Play(const std::string& speed) {
        Write("Animations/Blink.json",
              R"({"length": 0.02, "loop": true, "events": [{"time": 0.01, "handler": "blink"}]})");
        Write("Animations/Controller.json",
              R"({"states": [{"name": "Blink", "clip": "Animations/Blink", "speed": )" + speed + "}]}");
        engine.reset();  // one engine at a time
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.assetRoots = {assets.path}});
        engine::AnimationSystem::Install(*engine);
        engine::Node* n = engine->world.CreateNode("Eye");
        n->AddComponent<animtest::EventLog>()->journal = &seen;
        auto* a = n->AddComponent<engine::Animator>();
        a->controller = "Animations/Controller";
        return a;
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((assets.path / path).parent_path());
        std::ofstream(assets.path / path) << text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame(1.0 / 60);
    }
};

TEST_F(ExtremeSpeed, AbsurdStateSpeedsAreRefusedAndPlayAtNormalSpeed) {
    for (const char* speed : {"1e6", "1e30", "101"}) {
        SCOPED_TRACE(speed);
        seen.clear();
        engine::Animator* a = Play(speed);
        Frames(30);
        // Half a second at speed 1: 25 passes, one event each.
        EXPECT_EQ(seen.size(), 25u);
        EXPECT_NEAR(a->NormalizedTime(), 25.0f, 1e-3f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "state \"Blink\": speed"));
    }
}

TEST_F(ExtremeSpeed, AFastStateFiresAtMostThreeTimesAnEventPerFrame) {
    engine::Animator* a = Play("50");
    Frames(2);
    // 41.7 passes a frame: the first, the collapsed middle, the last.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_NEAR(a->NormalizedTime(), 2 * 50.0f / 60 / 0.02f, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ExtremeSpeed, AnAnimatorSpeedThatIsNotARateIsRefused) {
    for (float speed :
         {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(speed);
        seen.clear();
        engine::Animator* a = Play("1");
        a->speed = speed;
        Frames(30);
        EXPECT_EQ(seen.size(), 25u);
        EXPECT_NEAR(a->NormalizedTime(), 25.0f, 1e-3f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no playback rate"));
    }
}

}  // namespace
