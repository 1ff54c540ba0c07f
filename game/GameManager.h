#pragma once
// The game flow: the current game state and each state's entry actions, the
// enemy population under "EnemyPoint", and the player's random start points.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/base/MangerBase.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "game/GameState.h"

class GameManager : public MangerBase {
public:
    void Start() override;
    // A tap or a key during the opening skips it, once the run has seen one whole.
    void Update() override;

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
    // The end of the opening, now: the camera behind the predator and the battle on.
    void SkipOpening();

    // Whether a game of this run (this engine, across scene loads) has reached its battle: later
    // openings may be skipped.
    static bool OpeningSeen();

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
    // An invasive animal lands at least this far away: it comes into sight only after the player
    // has moved, never the moment a battle begins.
    float invasiveClearance = 120.0f;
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
    // Where an animal spawned at (x, z) stands.
    float SpawnHeight(float x, float z) const;
    // Whether a finger, the mouse, a key or a gamepad button went down in this frame.
    static bool AnyPressThisFrame();
    // A random point of the spawn square farther than `clearance` from the predator; false when
    // every draw of a round fell closer.
    bool SpawnPoint(float clearance, int& x, int& z) const;

    GameState _gameState = GameState::MainMenu;
    // The frame the opening began: the press that started the game is no skip.
    int64_t openingFrame = -1;
};
