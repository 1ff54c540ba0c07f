// A level's start and escape point against the map of the world they are played in
// (tests/fixtures/game/Levels/Level907 and 908 put one of them far off it).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "engine/core/Terrain.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/LevelGoal.h"
#include "game/LevelOnMap.h"
#include "localization/LanguageManager.h"
#include "shell/BrawnManager.h"
#include "shell/GamePanel.h"
#include "shell/UIManagerQ.h"
#include "tests/game/FlowFixture.h"
#include "tests/support/LogCapture.h"

namespace gametest {
namespace {

// Each case moves one point of a level and checks whether KeepOnMap returns that level or the
// default one for the same id. The id survives either way, so a replaced level still counts as the
// level the player chose.
TEST(LevelOnMap, PointsOffTheMapGiveTheDefaultLevelWithAWarning) {
    // The corners belong to the map: the "on its edges" case puts the start on the lower corner
    // and the escape point on the upper one, and is kept.
    const MapArea map{{0, 0}, {1024, 1024}};
    struct Case {
        const char* name;
        glm::vec2 start, escape;
        bool kept;
    };
    // The largest finite float, used negated for the last case, so the check also has to hold at
    // the end of the number range.
    const float huge = std::numeric_limits<float>::max();
    for (const Case& c :
         {Case{"on the map", {470, 262}, {385, 320}, true}, Case{"on its edges", {0, 0}, {1024, 1024}, true},
          Case{"start far east", {1e7f, 262}, {385, 320}, false},
          Case{"escape far north", {470, 262}, {470, 1e30f}, false},
          Case{"start just below", {470, -0.5f}, {385, 320}, false},
          Case{"escape at the float's end", {470, 262}, {-huge, 320}, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a warning from an earlier one cannot satisfy a later
        // check.
        testsupport::LogCapture log;
        LevelData level = DefaultLevel(4);
        level.start = c.start;
        level.escape = c.escape;
        // The radius is a marker: no point is at fault in it, so finding the default radius
        // afterwards shows that the whole level was replaced and not just the stray point.
        level.radius = 12;
        const LevelData played = KeepOnMap(level, map);
        EXPECT_EQ(played.id, 4);
        EXPECT_EQ(played.radius, c.kept ? 12.0f : DefaultLevel(4).radius);
        EXPECT_EQ(played.start, c.kept ? c.start : DefaultLevel(4).start);
        // Checked in both directions: a level that is kept must also raise no such warning.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "lies outside the map"), !c.kept);
        if (!c.kept) {
            EXPECT_TRUE(log.Contains("Levels/Level4"));
        }
    }
    // Without a map there is nothing to check against.
    LevelData far = DefaultLevel(5);
    far.start = {1e7f, 0};
    EXPECT_EQ(KeepOnMap(far, std::nullopt).start, far.start);
}

// The flow scene with a terrain 800 m square at (0, 0) and a goal reading the level chosen.
struct LevelOnTerrain : ::testing::TestWithParam<int> {
    Flow world{FlowOptions{[](engine::Engine& e) {
        e.AddSystem(std::make_unique<engine::ui::UISystem>(e));
        e.AddSystem(std::make_unique<engine::TweenSystem>());
    }}};
    // The wallet is a singleton that outlives each test, hence the reset both before and after.
    BrawnManager& wallet = BrawnManager::Instance();

    void SetUp() override {
        LanguageManager::mLanguage = Language::English;
        NativeBridge::Instance().Reset();
        wallet.Reset();
        world.engine.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        wallet.SetLevels(3);
        UIManagerQ::Instance().ShowPanel<GamePanel>();
        auto* terrain = world.engine.world.CreateNode("Ground")->AddComponent<engine::Terrain>();
        engine::TerrainShape flat;
        // Nine samples a side enclose eight cells, and 8 * 100 m gives the 800 m square that the
        // test expects as the map's area.
        flat.samples = 9;
        flat.cellSize = 100.0f;
        flat.heightScale = 0.0f;
        terrain->SetField(engine::GenerateHeightField(flat));
        // The level is chosen, and the terrain already has its height field, before the goal's
        // node is created, so the goal can find both whenever it reads them.
        wallet.tempLevelId = GetParam();
        world.engine.world.CreateNode("Level")->AddComponent<LevelGoal>();
        world.Frames(2);
    }
    void TearDown() override {
        wallet.Reset();
        NativeBridge::Instance().Reset();
    }
    // Both texts must stand in the same log line, so a warning about another level does not count.
    bool Warned(const std::string& text) const {
        for (const auto& line : world.game.log)
            if (line.find(text) != std::string::npos &&
                line.find("lies outside the map") != std::string::npos)
                return true;
        return false;
    }
};

TEST_P(LevelOnTerrain, APointOffTheMapPlaysTheDefaultLevelAndOneOnItAsWritten) {
    const int id = GetParam();
    auto area = MapAreaOf(world.engine.world);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->min, glm::vec2(0, 0));
    EXPECT_EQ(area->max, glm::vec2(800, 800));
    // Level 906 is the control: its points lie on the 800 m terrain and must be played as written,
    // while 907 and 908 must fall back to the default level.
    const bool onMap = id == 906;
    LevelData played = DefaultLevel(id);
    if (onMap) {
        played.start = {400, 400};
        played.escape = {400, 440};
    }
    // A level's points are two-dimensional: their y is the world's z, and height is not compared.
    EXPECT_EQ(world.At("Player").x, played.start.x);
    EXPECT_EQ(world.At("Player").z, played.start.y);
    EXPECT_EQ(world.At("EscapePoint").x, played.escape.x);
    EXPECT_EQ(world.At("EscapePoint").z, played.escape.y);
    EXPECT_EQ(Warned("Levels/Level" + std::to_string(id)), !onMap);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOnTerrain, ::testing::Values(906, 907, 908));

}  // namespace
}  // namespace gametest
