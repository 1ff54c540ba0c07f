/*
 * Finds the return button in OnCreate, then binds it and sends two AdShow calls in Start; a click
 * asks the GameManager for the main menu.
 */
#include "views/GameOverView.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/GameManager.h"

SW_REGISTER_COMPONENT(GameOverView);

void GameOverView::OnCreate() {
    if (engine::Node* n = GetNode().FindChild("Return_BTN"))
        Return_BTN = n->GetComponent<engine::ui::Button>();
}

void GameOverView::Start() {
    // Without the button the two calls below still go out.
    if (Return_BTN) Return_BTN->onClick.Subscribe([this] { Return_BTNOnClick(); }, this);
    AdShow::AdLost();
    AdShow::ReqOperate(4);
}

void GameOverView::Return_BTNOnClick() {
    PlayerOnClickAudio();
    // The main menu's entry releases every panel, this one included.
    if (GameManager* game = gameManager()) game->SetGameState(GameState::MainMenu);
}
