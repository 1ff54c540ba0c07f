#include "game/DesktopPlay.h"

#include "engine/core/ComponentRegistry.h"
#include "characters/PlayerManager.h"
#include "engine/input/Input.h"
#include "game/GameManager.h"
#include "game/InputManager.h"

SW_REGISTER_COMPONENT(DesktopPlay);

void DesktopPlay::Update() {
    GameManager* game = gameManager();
    if (game && game->gameState() == GameState::MainMenu && engine::Input::GetKeyDown(StartGameKey))
        game->SetGameState(GameState::GameInit);
    if (game && game->gameState() == GameState::Battle) {
        if (PlayerManager* player = playerManager()) {
            if (engine::Input::GetKeyDown(AttackKey)) player->PlayerAttack();
            if (engine::Input::GetKeyDown(JumpKey)) player->PlayerJump();
        }
    }

    const glm::vec2 axis(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    if (axis != glm::vec2(0.0f) || lastAxis != glm::vec2(0.0f)) {
        if (InputManager* input = inputManager()) input->SetValue(axis);
    }
    lastAxis = axis;
}
