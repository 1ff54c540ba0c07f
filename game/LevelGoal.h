#pragma once
// The goal of a level in "GameScene": the level file of the chosen level
// (BrawnManager::tempLevelId) places the predator, the escape point and the
// animals guarding the way, and the game starts at once. Reaching the escape
// point in the battle opens the win panel; dying opens the lost panel in place
// of the game-over view, so the player has one choice to make.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/GameState.h"
#include "game/LevelData.h"

namespace engine {
class Node;
}
class GameManager;
class LevelHud;

class LevelGoal : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Horizontal distance from the predator to the escape point.
    float DistanceLeft() const;
    bool Finished() const { return finished; }

    std::string escapeTemplate = "Levels/EscapePoint";
    engine::Handle<engine::Node> player;
    engine::Handle<LevelHud> hud;

    LevelData level;
    engine::Handle<engine::Node> escapePoint;

private:
    GameManager* Game() const;
    void Build();
    void PlaceGuards();
    float Ground(float x, float z) const;
    void OnStateEntered(GameState state);
    void ClearOverlay();
    void Win();
    void Lose();
    void UpdateHud(const GameManager* game);

    bool subscribed = false;
    bool gameStarted = false;
    bool finished = false;
};
