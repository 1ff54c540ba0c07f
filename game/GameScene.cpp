/*
 * Ties the shell's panels to the game's own views for as long as the scene component lives.
 * Creation opens the overlay and hands the side bar a static callback, Start shows the message,
 * and Update then compares the top game view with the two screens that leave the overlay's buttons
 * in place.
 */
#include "game/GameScene.h"

#include "app/base/ConstTables.h"
#include "app/base/GameFacade.h"
#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "shell/GamePanel.h"
#include "shell/MsgPanel.h"
#include "shell/SidebarPanel.h"
#include "shell/UIManagerQ.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(GameScene);

void GameScene::OnCreate() {
    UIManagerQ::Instance().ShowPanel<GamePanel>();
    SidebarPanel::isBattle = [] {
        auto* game = GameFacade().GetManager<GameManager>(ManagerName::GameManager);
        return game && game->gameState() == GameState::Battle;
    };
}

void GameScene::Start() {
    MsgPanel* msg = UIManagerQ::Instance().ShowPanel<MsgPanel>();
    if (!msg) return;
    if (engine::ui::Text* text = msg->message.Get()) text->SetText(AdShow::AdFanYi(MessageZh, MessageEn));
}

void GameScene::Update() {
    auto* overlay = dynamic_cast<GamePanel*>(UIManagerQ::Instance().Live("GamePanel"));
    engine::Node* buttons = overlay ? overlay->GetNode().Child(0) : nullptr;
    auto* views = GameFacade().GetManager<UIManager>(ManagerName::UIManager);
    if (!buttons || !views) return;
    APanelViewBase* top = views->Top();
    const bool free =
        !top || top == views->Loaded(UINameConst::GamePanelView) || top == views->Loaded("MainMenuView");
    // Switching just on a difference avoids setting the same active state again every frame.
    if (buttons->ActiveSelf() != free) buttons->SetActive(free);
}

void GameScene::OnDestroy() {
    // The callback is static and outlives this component, so it is cleared along with it.
    SidebarPanel::isBattle = nullptr;
}
