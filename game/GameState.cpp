/*
 * Turns a game state into its enumerator's name; a value outside the enum, such as a cast 7, gives
 * "Unknown".
 */
#include "game/GameState.h"

std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::MainMenu:
            return "MainMenu";
        case GameState::GameInit:
            return "GameInit";
        case GameState::Battle:
            return "Battle";
        case GameState::GameOver:
            return "GameOver";
    }
    return "Unknown";
}
