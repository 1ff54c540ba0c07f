#include "characters/PlayerManager.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/GameManager.h"

SW_REGISTER_COMPONENT(PlayerManager);

void PlayerManager::PerformTranslate(int id) {
    engine::Log::Info(std::to_string(id) + "_____更改状态");
    if (playFSMSystem) playFSMSystem->PerformTranslate(id);
}

void PlayerManager::PlayerIdle() {
    PerformTranslate(PlayerStateConst::PlayerIdleState);
}

void PlayerManager::PlayerRest() {
    PerformTranslate(PlayerStateConst::PlayerRestState);
}

// The player object is found once the player's own set-up lands; until then there is none.
engine::Node* PlayerManager::playerObj() const {
    return nullptr;
}

bool PlayerManager::PlayerIsDeath() const {
    return playFSMSystem && playFSMSystem->currentState &&
           playFSMSystem->currentState->ID == PlayerStateConst::PlayerDiethState;
}

void PlayerManager::PlayerDeath() {
    engine::Log::Info(std::string("Player is dead: ") + (PlayerIsDeath() ? "True" : "False"));
    GameManager* game = gameManager();
    if (PlayerIsDeath() || (game && game->gameState() == GameState::MainMenu)) return;
    PerformTranslate(PlayerStateConst::PlayerDiethState);
    if (game) game->SetGameState(GameState::GameOver);
}
