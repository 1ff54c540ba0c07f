// Whole games of the scene "Main", run headless through the binary: the developer key starts a
// game, the camera opening leads into the battle, the predator bites, the animals' bars show in
// a dump, and an invasive animal left to bite a standing predator ends the game. The predator
// walks to the first animals' wolf: a battle spawns nothing within its sight.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGameUndrawn;

// Small and coarse-stepped: the logic is the same at any size, and the run stays short.
std::vector<std::string> MainRun(const std::filesystem::path& dir, int frames, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    return {"--headless",
            "--scene",
            "Main",
            "--window",
            "320x180",
            "--dt",
            "0.05",
            "--frames",
            std::to_string(frames),
            "--script",
            (dir / "script.txt").string(),
            "--log-file",
            (dir / "log.txt").string(),
            "--data-dir",
            (dir / "data").string(),
            "--dump-at",
            std::to_string(frames) + ":" + (dir / "dump.json").string()};
}

std::vector<int> FramesOf(const std::string& log, const std::string& text) {
    return testsupport::LogFrames(log, text);
}

// F5 starts the game; once the battle runs the predator turns west and walks until the wolf of
// the first animals, out beyond the gentle ones, sees it, then stands: the wolf runs up and
// stops at its muzzle (about frame 605). The frames follow the world and its animals; re-time
// them from dumps after changing either.
const std::string WalkToTheWolf =
    "10 key-down F5\n11 key-up F5\n"
    "200 axis Horizontal -1\n219 axis Horizontal 0\n"
    "220 axis Vertical 1\n535 axis Vertical 0\n";

TEST(MainSceneRun, TheDeveloperKeyStartsAGameThatReachesTheBattleAndTheBiteLands) {
    auto dir = testsupport::TempDir("main-attack");
    // The opening flies about nine seconds (180 frames at 0.05 s); then three bites.
    auto r = RunGameUndrawn(MainRun(dir, 740,
                                    WalkToTheWolf + "645 key-down Space\n646 key-up Space\n"
                                                    "675 key-down Space\n676 key-up Space\n"
                                                    "705 key-down Space\n706 key-up Space\n"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir / "log.txt");
    const auto gameInit = FramesOf(log, "] GameInit\n");
    const auto battle = FramesOf(log, "] Battle\n");
    ASSERT_EQ(gameInit, std::vector<int>{10});
    ASSERT_EQ(battle.size(), 1u);
    // The opening circles the predator for six to ten seconds of game time.
    EXPECT_GE(battle[0] - gameInit[0], 120);
    EXPECT_LE(battle[0] - gameInit[0], 200);
    EXPECT_EQ(FramesOf(log, "] 4_____更改状态\n"), (std::vector<int>{645, 675, 705}));
    EXPECT_TRUE(FramesOf(log, "GameOver").empty());

    // Every animal carries its bar; the battle topped the population up under "EnemyPoint".
    auto dump = nlohmann::json::parse(ReadFile(dir / "dump.json"));
    int spawned = 0;
    int bars = 0;
    int bitten = 0;
    const std::string first = "InitEnemyPosition/InitEnemy/";
    for (const auto& n : dump["nodes"]) {
        const std::string path = n["path"];
        if (path.starts_with("EnemyPoint/") && path.find('/', 11) == std::string::npos) ++spawned;
        if (path.starts_with(first) && path.find('/', first.size()) == std::string::npos) ++spawned;
        if ((path.starts_with("EnemyPoint/") || path.starts_with(first)) &&
            path.ends_with("/HPCanvas/HPSlider")) {
            ++bars;
            EXPECT_GE(n["value"].get<float>(), 0.0f);
            EXPECT_LE(n["value"].get<float>(), 1.0f);
            // Over the deepest lake bed, not fallen through the ground.
            EXPECT_GT(n["position"][1].get<float>(), -4.0f) << path;
            if (n["value"].get<float>() < 1.0f) ++bitten;
        }
    }
    EXPECT_GE(spawned, 6);
    EXPECT_EQ(bars, spawned);
    EXPECT_EQ(bitten, 1) << "the wolf in reach lost health to the bites";
}

TEST(MainSceneRun, AStandingPredatorIsKilledByTheInvasiveAnimals) {
    auto dir = testsupport::TempDir("main-stand");
    auto r = RunGameUndrawn(MainRun(dir, 950, WalkToTheWolf));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir / "log.txt");
    ASSERT_EQ(FramesOf(log, "] Battle\n").size(), 1u);
    const auto gameOver = FramesOf(log, "] GameOver\n");
    ASSERT_EQ(gameOver.size(), 1u) << "no game over in 15 s of game time beside the wolf";
    EXPECT_GT(gameOver[0], FramesOf(log, "] Battle\n")[0]);
    EXPECT_FALSE(FramesOf(log, "] 8_____更改状态\n").empty());
}

}  // namespace
