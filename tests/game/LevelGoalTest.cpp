// Levels of "GameScene": the level files, and the goal's way to the result
// panels (tests/fixtures/game/Levels hold the broken files and a small level).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/LevelData.h"
#include "game/LevelGoal.h"
#include "localization/LanguageManager.h"
#include "shell/BrawnManager.h"
#include "shell/GamePanel.h"
#include "shell/UIManagerQ.h"
#include "tests/game/FlowFixture.h"

namespace gametest {
namespace {

// Searches the whole log of this world, so a caller that wants one case's lines needs a fresh
// world for it.
bool Logs(const testsupport::GameWorld& game, const std::string& text) {
    for (const auto& line : game.log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Sums the counts of wolves and mammoths, not the number of guard entries; other animals add
// nothing. An entry of 3 wolves and one of 2 other animals give 3.
int Invasive(const LevelData& level) {
    int n = 0;
    for (const auto& g : level.guards)
        n += (g.animal == "Wolf" || g.animal == "Mammoth") ? g.count : 0;
    return n;
}

TEST(LevelFiles, EveryShippedLevelReadsAndEachLiesFartherWithMoreHunters) {
    testsupport::GameWorld game;
    float lastDistance = 0.0f;
    int lastHunters = 0;
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        const LevelData level = ReadLevel(game.engine->resources, id);
        // The log is shared by all ten levels, so one fallback makes this fail for each later id
        // too; the first id reported is the one to look at.
        EXPECT_FALSE(Logs(game, "default level"));
        // Strictly farther than the level before, and since the comparison starts from 0, level 1
        // needs a positive distance.
        EXPECT_GT(level.Distance(), lastDistance);
        // Neighbouring levels may have equally many hunters; the check after the loop asks for a
        // rise from the first level to the last.
        EXPECT_GE(Invasive(level), lastHunters);
        // On the plain, where the map is walkable.
        for (glm::vec2 p : {level.start, level.escape}) {
            // These points are on the ground plane, so y here is the world's z.
            EXPECT_TRUE(p.x >= 200 && p.x <= 800 && p.y >= 200 && p.y <= 800) << p.x << "," << p.y;
        }
        // A guard without a template is skipped with a warning in play, so a misspelt animal would
        // only thin out the level; here it fails.
        for (const auto& g : level.guards)
            EXPECT_NE(game.engine->resources.LoadTemplate("Prefab/Enemy/" + g.animal), nullptr) << g.animal;
        lastDistance = level.Distance();
        lastHunters = Invasive(level);
    }
    EXPECT_GT(lastHunters, Invasive(ReadLevel(game.engine->resources, 1)));
}

TEST(LevelFiles, AMissingOrBrokenFileIsLoggedAndTheDefaultLevelIsPlayed) {
    struct Case {
        int id;
        const char* reason;
    };
    // 0 and 11 lie just outside the ten shipped ids. The 90x files come from the test fixtures,
    // and from 902 on the reason names the part of the content that was refused.
    const Case cases[] = {
        {0, "missing or broken"}, {11, "missing or broken"}, {901, "missing or broken"},
        {902, "must be [x, z]"},  {903, "\"radius\""},       {904, "guard counts"},
        {905, "guard counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new world per case keeps an earlier case's log lines from satisfying the checks below.
        testsupport::GameWorld game("game");
        const LevelData level = ReadLevel(game.engine->resources, c.id);
        const LevelData fallback = DefaultLevel(c.id);
        // The fallback keeps the id that was asked for, even though its content is the default.
        EXPECT_EQ(level.id, c.id);
        EXPECT_EQ(level.escape, fallback.escape);
        EXPECT_EQ(level.guards.size(), fallback.guards.size());
        EXPECT_TRUE(Logs(game, "Levels/Level" + std::to_string(c.id)));
        EXPECT_TRUE(Logs(game, c.reason));
        EXPECT_TRUE(Logs(game, "a default level is played"));
    }
}

TEST(LevelScene, IsTheGameSceneOfMainWithAGoalInPlaceOfTheFirstAnimals) {
    testsupport::GameWorld game;
    auto main = game.engine->resources.LoadJson("Scenes/Main");
    auto level = game.engine->resources.LoadJson("Scenes/GameScene");
    ASSERT_TRUE(main && level);
    auto rootOf = [](const nlohmann::json& scene, const std::string& name) {
        for (const auto& root : scene["roots"])
            if (root.value("name", "") == name) return root;
        return nlohmann::json();
    };
    for (const auto& root : (*main)["roots"]) {
        const std::string name = root.value("name", "");
        if (name == "InitEnemyPosition") continue;  // the level's guards stand in for them
        if (name == "Escape") continue;             // so does its own escape point
        EXPECT_EQ(rootOf(*level, name), root) << name;
    }
    bool hasGoal = false;
    for (const auto& root : (*level)["roots"])
        for (const auto& c : root.value("components", nlohmann::json::array()))
            hasGoal = hasGoal || c.value("type", "") == "LevelGoal";
    EXPECT_TRUE(hasGoal);
    EXPECT_EQ(rootOf(*level, "LevelHud").value("template", ""), "UI/LevelHud");
}

// The small flow scene with the shell's panels and a goal reading level 906:
// start (400, 400), escape point 40 m north, radius 8, two boulders on guard.
struct LevelPlay : ::testing::Test {
    Flow world{FlowOptions{[](engine::Engine& e) {
        e.AddSystem(std::make_unique<engine::ui::UISystem>(e));
        e.AddSystem(std::make_unique<engine::TweenSystem>());
    }}};
    GameManager& flow = *world.flow;
    BrawnManager& wallet = BrawnManager::Instance();
    LevelGoal* goal = nullptr;

    // The wallet, the bridge and the language outlive a single test, so they are brought to a
    // known state first. The order matters: the reset comes before the wallet's values are set,
    // and the level id is set before the goal that reads it is created. The two frames at the end
    // let the goal start the game.
    void SetUp() override {
        LanguageManager::mLanguage = Language::English;
        NativeBridge::Instance().Reset();
        wallet.Reset();
        world.engine.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        // With three levels unlocked, winning level 906 raises the count to 4, which the tests use
        // to count wins.
        wallet.SetLevels(3);
        wallet.tempLevelId = 906;
        UIManagerQ::Instance().ShowPanel<GamePanel>();
        goal = world.engine.world.CreateNode("Level")->AddComponent<LevelGoal>();
        world.Frames(2);
    }
    void TearDown() override {
        wallet.Reset();
        NativeBridge::Instance().Reset();
    }
    // True for a panel that exists, even if its node is inactive, so visibility needs a separate
    // ActiveSelf check.
    bool Live(const char* panel) const { return UIManagerQ::Instance().Live(panel) != nullptr; }
    // Sets the position directly, without input or movement, so a test can step across the ring in
    // one go.
    void PlacePlayer(float x, float z) { world.Find("Player")->transform.SetPosition({x, 0.0f, z}); }
};

TEST_F(LevelPlay, TheLevelStartsAtOnceWithItsGuardsAndItsEscapePoint) {
    EXPECT_EQ(flow.gameState(), GameState::GameInit);
    // On the fixture's flat ground at height 0, not over it.
    const glm::vec3 start = world.At("Player");
    EXPECT_EQ(glm::vec2(start.x, start.z), glm::vec2(400, 400));
    EXPECT_NEAR(start.y, 0.0f, 0.2f);
    ASSERT_NE(world.Find("EscapePoint"), nullptr);
    EXPECT_EQ(world.At("EscapePoint"), glm::vec3(400, 0, 440));
    EXPECT_FLOAT_EQ(goal->DistanceLeft(), 40.0f);
    // The unknown animal is skipped with a warning; the boulders stand on the way.
    EXPECT_TRUE(Logs(world.game, "no animal \"Unicorn\""));
    ASSERT_EQ(world.Enemies(), 2u);
    for (const auto& guard : world.Find("EnemyPoint")->Children()) {
        const glm::vec3 p = guard->transform.Position();
        EXPECT_GT(p.z, 400.0f);
        EXPECT_LT(p.z, 440.0f);
        EXPECT_NEAR(p.y, 0.0f, 0.2f);
    }
}

TEST_F(LevelPlay, ReachingTheEscapePointInTheBattleOpensTheWinPanelOnce) {
    PlacePlayer(400, 440);
    world.Frames(2);
    EXPECT_FALSE(Live("WinPanel"));  // not during the camera opening

    flow.SetGameState(GameState::Battle);
    // 9 m from the point, against a radius of 8.
    PlacePlayer(409, 440);  // just outside the ring
    world.Frames(2);
    EXPECT_FALSE(Live("WinPanel"));

    // 5 and 4 m off along the two axes, about 6.4 m in all, so inside the ring without standing on
    // the point.
    PlacePlayer(405, 436);
    world.Frames(1);
    EXPECT_TRUE(Live("WinPanel"));
    // Accepts either outcome for the overlay: closed altogether, or still live with its node
    // inactive.
    EXPECT_FALSE(Live("GamePanel") && UIManagerQ::Instance().Live("GamePanel")->GetNode().ActiveSelf());
    EXPECT_EQ(world.engine.time.TimeScale(), 0.0f);
    // The player stays inside the ring all this time, so a goal that fired on each frame would
    // show in the count below.
    world.Frames(30);
    // Opened once: the level won is above the unlocked count, so each opening would unlock one more.
    EXPECT_EQ(wallet.Levels(), 4);
    EXPECT_TRUE(goal->Finished());

    // A result is final: a later game over opens no second panel.
    flow.SetGameState(GameState::GameOver);
    world.Frames(2);
    EXPECT_FALSE(Live("LostPanel"));
}

TEST_F(LevelPlay, DyingInALevelLeavesTheLostPanelAsTheOneChoice) {
    flow.SetGameState(GameState::Battle);
    world.Frames(1);
    flow.SetGameState(GameState::GameOver);
    world.Frames(2);
    EXPECT_TRUE(Live("LostPanel"));
    // Here the overlay has to stay live and merely be hidden, as the call goes through its
    // pointer.
    EXPECT_FALSE(UIManagerQ::Instance().Live("GamePanel")->GetNode().ActiveSelf());
    UIManager* ui = MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager);
    // The null case comes first because an empty stack and a view that never loaded would
    // otherwise compare equal and fail.
    EXPECT_TRUE(ui->Top() == nullptr || ui->Top() != ui->Loaded("GameOverView"));

    // The fall check enters the game over again; the panel stays the one opened first,
    // and the escape point no longer counts.
    BasePanel* lost = UIManagerQ::Instance().Live("LostPanel");
    flow.SetGameState(GameState::GameOver);
    PlacePlayer(400, 440);
    world.Frames(2);
    // Comparing the pointers tells the panel opened first from one that was closed and opened
    // anew.
    EXPECT_EQ(UIManagerQ::Instance().Live("LostPanel"), lost);
    EXPECT_FALSE(Live("WinPanel"));
    // Still the count from SetUp: neither the fall nor the late arrival at the point unlocks
    // anything.
    EXPECT_EQ(wallet.Levels(), 3);
}

}  // namespace
}  // namespace gametest
