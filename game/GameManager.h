#pragma once
// The game flow: the current game state and each state's entry actions, the
// enemy population under "EnemyPoint", and the player's random start points.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/MangerBase.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "game/GameState.h"

namespace engine {
class Node;
}  // namespace engine

class GameManager : public MangerBase {
public:
    void Start() override;

    GameState gameState() const { return _gameState; }
    // Runs the entry actions first, then stores the value: during the entry
    // actions the property still reads the previous state. A battle that starts
    // while the window is away pauses at once.
    void SetGameState(GameState value);
    // Entering a state runs its entry actions even when it is the current one.
    void ChangeGameStae(GameState state);
    // Spawns one enemy at a random point of the spawn square out of the predator's sight;
    // a round whose draws all fall within sight spawns nothing.
    void RandowInsEnemy();
    // The periodic spawn check: only in battle, only below the cap.
    void LoadEnemyPerfab();
    void PlayerRandomPosition();

    // Settings of the scene component.
    int32_t initenemyCount = 15;
    int32_t enmeyMaxCount = 30;
    float enemyUpdataTime = 20.0f;

    std::vector<glm::vec3> initPosints;
    std::vector<std::shared_ptr<const engine::Template>> enemyParfabs;
    engine::Handle<engine::Node> enemyParent;
    engine::Handle<engine::Node> miniMapCircle;
    engine::Handle<engine::Node> enemyInitTransform;
    bool gameInit = false;
    // No spawn lands this close to the predator (on the ground plane): the farthest any
    // species sees, read from the templates when they are loaded.
    float spawnClearance = 0.0f;
    // After each state's entry actions, before the property stores the state.
    engine::Event<GameState> stateEntered;

protected:
    // The predator's node; a seam for tests until the player manager finds it.
    virtual engine::Node* PlayerObject() const;
    // Whether the window has the keyboard focus; a run without a platform layer always has it.
    virtual bool WindowFocused() const;

private:
    void EnterMainMenu();
    void EnterGameInit();
    void EnterBattle();
    void EnterGameOver();
    void SetRaycastBg(bool on);
    void SetMiniMap(bool visible);
    void PauseAsThePauseButtonDoes();

    GameState _gameState = GameState::MainMenu;
};
