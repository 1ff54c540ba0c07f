#pragma once
// The game flow: the current game state and each state's entry actions.
#include "app/MangerBase.h"
#include "game/GameState.h"

class GameManager : public MangerBase {
public:
    GameState gameState() const { return _gameState; }
    // Runs the entry actions first, then stores the value: during the entry
    // actions the property still reads the previous state.
    void SetGameState(GameState value);
    void ChangeGameStae(GameState state);

private:
    GameState _gameState = GameState::MainMenu;
};
