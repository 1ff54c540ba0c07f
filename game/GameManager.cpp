#include "game/GameManager.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

SW_REGISTER_COMPONENT(GameManager);

void GameManager::SetGameState(GameState value) {
    ChangeGameStae(value);
    _gameState = value;
}

void GameManager::ChangeGameStae(GameState state) {
    engine::Log::Info(std::string(GameStateName(state)));
}
