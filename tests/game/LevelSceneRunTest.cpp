// The level scene as the game runs it: a level whose escape point is the start
// (tests/fixtures/levelrun) is won as soon as the battle begins.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "tests/support/RunGame.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(LevelSceneRun, TheBattleAtTheEscapePointEndsInTheWinPanelAndUnlocksALevel) {
    auto dir = testsupport::TempDir("levelrun");
    auto log = dir / "log.txt";
    auto r = testsupport::RunGame({"--headless", "--scene", "GameScene", "--dt", "0.05", "--frames", "240",
                                   "--assets", (testsupport::FixturesDir() / "levelrun").string(),
                                   "--data-dir", (dir / "data").string(), "--log-file", log.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string text = testsupport::ReadFile(log);
    const size_t battle = text.find("] Battle");
    const std::string won = "Level 1: escape point reached";
    const size_t reached = text.find(won);
    ASSERT_NE(battle, std::string::npos) << text;
    ASSERT_NE(reached, std::string::npos) << text;
    EXPECT_LT(battle, reached);
    EXPECT_EQ(text.find(won, reached + won.size()), std::string::npos);
    EXPECT_NE(text.find("parame: 103", reached), std::string::npos);  // the win's placement
    // A fresh store counts no unlocked level; the win of level 1 unlocks it.
    EXPECT_EQ(engine::PreferenceStore(dir / "data").GetInt("TestLevels"), 1);
}

}  // namespace
