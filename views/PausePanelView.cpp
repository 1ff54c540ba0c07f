/*
 * Confirming plays the click, sets the time scale back to 1, then enters MainMenu if there is a
 * GameManager.
 */
#include "views/PausePanelView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/GameManager.h"

SW_REGISTER_COMPONENT(PausePanelView);

void PausePanelView::Enter_BTNOnClick() {
    PlayerOnClickAudio();
    engine::Engine::Current().time.SetTimeScale(1.0f);
    if (GameManager* game = gameManager()) game->SetGameState(GameState::MainMenu);
}
