// The shell's game overlay steps aside while one of the game's own dialogs is open, and comes
// back with the HUD or the main menu.
#include <gtest/gtest.h>

#include "game/GameScene.h"
#include "shell/GamePanel.h"
#include "shell/UIManagerQ.h"
#include "tests/game/FlowFixture.h"
#include "views/UIManager.h"

namespace {

TEST(GameSceneOverlay, HidesItsButtonsWhileAGameDialogIsOnTop) {
    gametest::Flow world;
    world.engine.world.CreateNode("GameScene")->AddComponent<GameScene>();
    world.Frames(2);
    auto* overlay = dynamic_cast<GamePanel*>(UIManagerQ::Instance().Live("GamePanel"));
    ASSERT_NE(overlay, nullptr);
    engine::Node* buttons = overlay->GetNode().Child(0);
    ASSERT_NE(buttons, nullptr);
    UIManager& views = *MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager);
    EXPECT_TRUE(buttons->ActiveSelf());  // over the main menu

    views.PushPanel("HintPanelView", "HintPanelView");
    world.Frames(1);
    ASSERT_EQ(views.Top(), views.Loaded("HintPanelView"));
    EXPECT_FALSE(buttons->ActiveSelf());

    views.PopPanel();
    world.Frames(1);
    EXPECT_TRUE(buttons->ActiveSelf());
}

}  // namespace
