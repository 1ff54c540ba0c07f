// The ten levels as a ramp, played by the autopilot through the game's own input: one child
// process per run, headless at a coarse step. Every level is won, and won again at a slightly
// finer and a slightly coarser step, so a level won on a knife edge fails here before a small
// change to the animals or the physics tips it. Each level prints its row of the README's table
// (the way, the guards, the water on the way, the time to win, the health, the bites and drinks),
// and a newcomer wins level 1 with most of its health at every moment.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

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

constexpr double GameSeconds = 240.0;  // four minutes of game time

// What a run varies: the step, which shifts every bite and every turn of the fights by a fraction
// of a frame, and the random numbers (which animals wander in, far from the way: alone they hardly
// change a fight).
struct Variant {
    uint64_t seed = 1;
    double step = 0.1;
};
constexpr Variant MainRun{};
// A level won on a knife edge is lost under one of these; each must be won too. At the time of
// writing every level was also won at 0.085, 0.095, 0.105 and 0.115 s, with half its health left
// at the worst moment.
constexpr Variant MarginRuns[] = {{2, 0.09}, {3, 0.11}};

// Runs in the child: the level from the game scene's start to its result, then the result file.
[[noreturn]] void PlayInThisProcess(int level, Variant run, double waitFirst,
                                    const std::filesystem::path& dir) {
    // The autopilot reads the scene, not pictures: GL calls go to Mesa's driver that draws nothing.
    setenv("GALLIUM_NOOP", "1", 1);
    engine::LaunchOptions options;
    options.headless = true;
    options.scene = "GameScene";
    options.dt = run.step;
    options.frames = static_cast<int64_t>(GameSeconds / run.step);
    options.seed = run.seed;
    options.seedGiven = true;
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

// A run going on in its own process.
struct Game {
    pid_t pid = -1;
    std::filesystem::path dir;
    std::chrono::steady_clock::time_point began;
};

Game Start(int level, Variant run = MainRun, double waitFirst = 0.0) {
    Game g{-1, testsupport::TempDir("ramp-" + std::to_string(level) + "-" + std::to_string(run.seed)),
           std::chrono::steady_clock::now()};
    std::fflush(nullptr);  // or the child writes this process's buffered lines again
    g.pid = fork();
    if (g.pid == 0) PlayInThisProcess(level, run, waitFirst, g.dir);
    return g;
}

nlohmann::json Result(const Game& g) {
    int status = 0;
    while (waitpid(g.pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(g.dir / "result.json");
    nlohmann::json r = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (r.is_object())
        r["wall"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - g.began).count();
    return r;
}

class LevelRamp : public ::testing::TestWithParam<int> {};

TEST_P(LevelRamp, TheAutopilotWinsTheLevel) {
    const int id = GetParam();
    // The runs of a level are apart from each other: side by side they cost little more wall time.
    std::vector<Game> games;
    for (const Variant& run : MarginRuns)
        games.push_back(Start(id, run));
    const nlohmann::json r = Result(Start(id));
    std::vector<nlohmann::json> margins;
    for (const Game& g : games)
        margins.push_back(Result(g));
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
    EXPECT_EQ(outcome, "won") << (outcome == "playing" ? "no result in " : "within ") << GameSeconds << " s";
    if (id == 1) {
        EXPECT_GT(r["health"].get<double>(), 0.5);
        EXPECT_GT(r["lowest"].get<double>(), 0.5);
    }
    for (size_t i = 0; i < margins.size(); ++i) {
        const Variant& run = MarginRuns[i];
        const nlohmann::json& m = margins[i];
        ASSERT_TRUE(m.is_object());
        const std::string how = m["outcome"];
        std::printf(
            "Level %d with seed %llu at %.3g s a step: %s in %.0f s, lowest health %.0f %%, %.1f s of wall "
            "time\n",
            id, static_cast<unsigned long long>(run.seed), run.step, how.c_str(), m["seconds"].get<double>(),
            100.0 * m["lowest"].get<double>(), m["wall"].get<double>());
        EXPECT_EQ(how, "won") << "seed " << run.seed << ", step " << run.step;
    }
}

// Nothing bites a newcomer who stands and looks around at the start of level 1.
TEST(LevelRampStart, ANewcomerWhoWaitsAtTheStartOfLevelOneIsNotBitten) {
    const nlohmann::json r = Result(Start(1, MainRun, 20.0));
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["afterWait"].get<double>(), 1.0);
    EXPECT_EQ(r["outcome"], "won");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRamp, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
