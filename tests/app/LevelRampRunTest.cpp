// The ten levels as a ramp, played by the autopilot through the game's own input: one child
// process per level, headless at a coarse step. Each level's time to win and the health left
// are reported (docs/shell.md keeps the table); a newcomer wins level 1 with most of its health.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Application.h"
#include "shell/BrawnManager.h"
#include "tests/app/Autopilot.h"
#include "tests/support/RunGame.h"

namespace {

constexpr double kStep = 0.1;
constexpr int64_t kFrames = 2400;  // four minutes of game time

// Runs in the child: the level from the game scene's start to its result, then the result file.
[[noreturn]] void PlayInThisProcess(int level, double waitFirst, const std::filesystem::path& dir) {
    engine::LaunchOptions options;
    options.headless = true;
    options.scene = "GameScene";
    options.dt = kStep;
    options.frames = kFrames;
    options.windowWidth = 320;
    options.windowHeight = 180;
    options.dataDir = dir / "data";
    options.logFile = dir / "log.txt";
    engine::Application app(options);
    GameOptions game;
    game.native = "script";
    if (InstallGame(app, game)) _exit(3);
    BrawnManager::Instance().tempLevelId = level;
    auto* input = app.GetEngine().Find<engine::InputSystem>();
    if (!input) _exit(4);
    Autopilot pilot(app.GetEngine(), *input);
    pilot.waitFirst = waitFirst;
    app.afterFrame = [&](int64_t) {
        pilot.Step();
        if (pilot.outcome != Autopilot::Outcome::Playing) app.GetEngine().RequestQuit(0);
    };
    const int code = app.Run();
    const char* outcome = pilot.outcome == Autopilot::Outcome::Won    ? "won"
                          : pilot.outcome == Autopilot::Outcome::Lost ? "lost"
                                                                      : "playing";
    std::ofstream(dir / "result.json") << nlohmann::json{
        {"outcome", outcome},
        {"seconds", pilot.finished - pilot.battleStart},
        {"health", pilot.health},
        {"lowest", pilot.lowest},
        {"afterWait", pilot.healthAfterWait},
        {"bites", pilot.bites},
        {"exit", code}}.dump();
    std::fflush(nullptr);
    _exit(0);
}

nlohmann::json Play(int level, double waitFirst = 0.0) {
    const auto dir = testsupport::TempDir("ramp-" + std::to_string(level));
    const pid_t pid = fork();
    if (pid == 0) PlayInThisProcess(level, waitFirst, dir);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(dir / "result.json");
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

class LevelRamp : public ::testing::TestWithParam<int> {};

TEST_P(LevelRamp, TheAutopilotPlaysTheLevel) {
    const int level = GetParam();
    const nlohmann::json r = Play(level);
    ASSERT_TRUE(r.is_object());
    const std::string outcome = r["outcome"];
    std::printf(
        "Level %d: %s in %.0f s of battle, health %.0f%% at the end and %.0f%% at its lowest, %d bites\n",
        level, outcome.c_str(), r["seconds"].get<double>(), 100.0 * r["health"].get<double>(),
        100.0 * r["lowest"].get<double>(), r["bites"].get<int>());
    RecordProperty("outcome", outcome);
    RecordProperty("seconds", std::to_string(r["seconds"].get<double>()));
    RecordProperty("health", std::to_string(r["health"].get<double>()));
    RecordProperty("lowest", std::to_string(r["lowest"].get<double>()));
    EXPECT_NE(outcome, "playing") << "no result in " << kFrames * kStep << " s";
    if (level == 1) {
        EXPECT_EQ(outcome, "won");
        EXPECT_GT(r["health"].get<double>(), 0.5);
        EXPECT_GT(r["lowest"].get<double>(), 0.5);
    }
}

// Nothing bites a newcomer who stands and looks around at the start of level 1.
TEST(LevelRampStart, ANewcomerWhoWaitsAtTheStartOfLevelOneIsNotBitten) {
    const nlohmann::json r = Play(1, 20.0);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["afterWait"].get<double>(), 1.0);
    EXPECT_EQ(r["outcome"], "won");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRamp, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
