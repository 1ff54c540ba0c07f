#pragma once
// The states of one game, read through GameManager::gameState().
#include <cstdint>
#include <string_view>

enum class GameState : int32_t { MainMenu = 0, GameInit = 1, Battle = 2, GameOver = 3 };

std::string_view GameStateName(GameState state);
