// The escape points of the free-roam game: on the map, pointed at by the HUD in the battle, and
// a win once per game that pays its points and goes back to the main menu.
#include <gtest/gtest.h>

#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/FreeRoamGoal.h"
#include "game/LevelHud.h"
#include "localization/LanguageManager.h"
#include "shell/MsgPanel.h"
#include "shell/UIManagerQ.h"
#include "tests/game/FlowFixture.h"

namespace gametest {
namespace {

struct FreeRoam : ::testing::Test {
    Flow world{
        FlowOptions{[](engine::Engine& e) { e.AddSystem(std::make_unique<engine::ui::UISystem>(e)); }}};
    GameManager& flow = *world.flow;
    FreeRoamGoal* goal = nullptr;
    engine::Node* hud = nullptr;
    PlayerDataManager* data = nullptr;

    // The goal gets its points and its HUD line before any frame runs, and the two frames at the
    // end let it put up its nodes, so a test body finds `escapePoints` filled. The bridge is a
    // singleton, so it is reset here and again in TearDown to keep one test's state from the next.
    void SetUp() override {
        LanguageManager::mLanguage = Language::English;
        NativeBridge::Instance().Reset();
        world.engine.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        hud = world.engine.world.CreateNode("LevelHud");
        auto* line = hud->AddComponent<LevelHud>();
        goal = world.engine.world.CreateNode("Escape")->AddComponent<FreeRoamGoal>();
        goal->points = {{400, 500}, {300, 400}};
        goal->hud = line;
        data = MainFacade::Instance().GetManager<PlayerDataManager>(ManagerName::PlayerDataManager);
        // Both points are exactly 100 away from here, (400, 500) along z and (300, 400) along x,
        // so no test starts within reach of one.
        PlacePlayer(400, 400);
        world.Frames(2);
    }
    void TearDown() override { NativeBridge::Instance().Reset(); }
    void PlacePlayer(float x, float z) { world.Find("Player")->transform.SetPosition({x, 0.0f, z}); }
    // Empty when the panel is not live or has no text, so a missing message fails the comparison
    // instead of crashing.
    std::string Message() const {
        auto* msg = dynamic_cast<MsgPanel*>(UIManagerQ::Instance().Live("MsgPanel"));
        return msg && msg->message ? msg->message->GetText() : "";
    }
};

TEST_F(FreeRoam, EveryPointStandsOnTheMapAndTheHudPointsAtTheNearestInTheBattleOnly) {
    ASSERT_EQ(goal->escapePoints.size(), 2u);
    EXPECT_EQ(goal->escapePoints[0]->transform.Position(), glm::vec3(400, 0, 500));
    // 30 from (300, 400) but about 122 from (400, 500), so the second point is the nearest.
    PlacePlayer(330, 400);
    world.Frames(1);
    EXPECT_EQ(goal->Nearest(), goal->escapePoints[1].Get());
    EXPECT_FLOAT_EQ(goal->DistanceLeft(), 30.0f);
    EXPECT_FALSE(hud->ActiveSelf());  // the main menu
    flow.SetGameState(GameState::GameInit);
    world.Frames(1);
    EXPECT_FALSE(hud->ActiveSelf());  // the opening
    flow.SetGameState(GameState::Battle);
    world.Frames(1);
    EXPECT_TRUE(hud->ActiveSelf());
    flow.SetGameState(GameState::GameOver);
    world.Frames(1);
    EXPECT_FALSE(hud->ActiveSelf());
}

TEST_F(FreeRoam, ReachingOneInTheBattleWinsOncePerGameWithItsPointsAndTheMainMenu) {
    const float points = data->playerData->adventurePoints;
    flow.SetGameState(GameState::GameInit);
    // 5 from the first point, near enough to win in battle, so it is the state and not the
    // distance that holds the win back.
    PlacePlayer(400, 495);
    world.Frames(2);
    EXPECT_EQ(flow.gameState(), GameState::GameInit);  // not during the opening

    // The player has not moved since the opening: being near a point when the battle begins is
    // enough.
    flow.SetGameState(GameState::Battle);
    world.Frames(2);
    EXPECT_EQ(flow.gameState(), GameState::MainMenu);
    EXPECT_EQ(data->playerData->adventurePoints, points + FreeRoamGoal::Reward);
    // The 630 is spelled out here while the other checks use `Reward`, so a new reward must be
    // changed in this text too.
    EXPECT_EQ(Message(), "You escaped! +630 adventure points");
    world.Frames(5);
    EXPECT_EQ(data->playerData->adventurePoints, points + FreeRoamGoal::Reward);

    // The next game, started where the last one ended, wins again once its battle runs.
    flow.SetGameState(GameState::GameInit);
    // Placed after GameInit is entered, because a repeated entry moves the player to a start
    // point. This is 6 from (300, 400).
    PlacePlayer(300, 406);
    world.Frames(2);
    flow.SetGameState(GameState::Battle);
    world.Frames(2);
    EXPECT_EQ(flow.gameState(), GameState::MainMenu);
    EXPECT_EQ(data->playerData->adventurePoints, points + 2 * FreeRoamGoal::Reward);
}

}  // namespace
}  // namespace gametest
