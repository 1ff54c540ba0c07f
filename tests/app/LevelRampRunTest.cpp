// The ten levels as a ramp, played by the autopilot through the game's own input: one child
// process per level, headless at a coarse step. Every level is won; each prints its row of the
// README's table (the way, the guards, the water on the way, the time to win, the health, the
// bites and drinks), and a newcomer wins level 1 with most of its health at every moment.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

#include <chrono>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Application.h"
#include "shell/BrawnManager.h"
#include "tests/app/Autopilot.h"
#include "tests/game/LevelRampFigures.h"
#include "tests/support/RunGame.h"

namespace {

constexpr double StepSeconds = 0.1;
constexpr int64_t Frames = 2400;  // four minutes of game time

// Runs in the child: the level from the game scene's start to its result, then the result file.
[[noreturn]] void PlayInThisProcess(int level, double waitFirst, const std::filesystem::path& dir) {
    // The autopilot reads the scene, not pictures: GL calls go to Mesa's driver that draws nothing.
    setenv("GALLIUM_NOOP", "1", 1);
    engine::LaunchOptions options;
    options.headless = true;
    options.scene = "GameScene";
    options.dt = StepSeconds;
    options.frames = Frames;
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
        {"drinks", pilot.drinks},
        {"exit", code}}.dump();
    std::fflush(nullptr);
    _exit(0);
}

nlohmann::json Play(int level, double waitFirst = 0.0) {
    const auto dir = testsupport::TempDir("ramp-" + std::to_string(level));
    const auto began = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) PlayInThisProcess(level, waitFirst, dir);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(dir / "result.json");
    nlohmann::json r = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (r.is_object())
        r["wall"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return r;
}

class LevelRamp : public ::testing::TestWithParam<int> {};

TEST_P(LevelRamp, TheAutopilotWinsTheLevel) {
    const int id = GetParam();
    const nlohmann::json r = Play(id);
    ASSERT_TRUE(r.is_object());
    engine::Resources resources;
    resources.SetRoots(engine::Engine::DefaultAssetRoots());
    const LevelData level = ReadLevel(resources, id);
    const std::string outcome = r["outcome"];
    const double seconds = r["seconds"].get<double>();
    // The README's row, then what the run cost.
    std::printf("| %d | %.0f m | %s | %.0f m | %s in %.0f s | %.0f %% | %.0f %% | %d | %d |\n", id,
                level.Distance(), ramp::GuardsText(level).c_str(),
                ramp::WaterOnTheWay(level, ramp::DrinkingPlaces(resources)), outcome.c_str(), seconds,
                100.0 * r["lowest"].get<double>(), 100.0 * r["health"].get<double>(), r["bites"].get<int>(),
                r["drinks"].get<int>());
    std::printf("Level %d took %.1f s of wall time\n", id, r["wall"].get<double>());
    RecordProperty("outcome", outcome);
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("health", std::to_string(r["health"].get<double>()));
    RecordProperty("lowest", std::to_string(r["lowest"].get<double>()));
    RecordProperty("wall", std::to_string(r["wall"].get<double>()));
    EXPECT_EQ(outcome, "won") << (outcome == "playing" ? "no result in " : "within ") << Frames * StepSeconds
                              << " s";
    if (id == 1) {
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
