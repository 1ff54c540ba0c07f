#pragma once
// The escape points of the free-roam game "Main": the greeting sends the player to find one, so
// they stand on the map (marked on the minimap), the HUD points at the nearest with its distance
// once the battle runs, and reaching one ends the game as a win: adventure points, then the main
// menu with a word of what was won.
#include <vector>

#include <glm/glm.hpp>

#include "app/base/ManagerAccess.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/GameState.h"

namespace engine {
class Node;
}
class LevelHud;

class FreeRoamGoal : public engine::Component, public ManagerAccess {
public:
    static constexpr float Reward = 630.0f;  // three kills' worth of adventure points

    void Start() override;
    void Update() override;

    // Horizontal distance from the predator to the nearest escape point; a large number when
    // there is none.
    float DistanceLeft() const;
    // The nearest escape point's node, or nullptr.
    engine::Node* Nearest() const;

    // Settings: map x and z of each escape point, and how close counts as reaching one.
    std::vector<glm::vec2> points;
    float radius = 8.0f;
    std::string escapeTemplate = "Levels/EscapePoint";
    engine::Handle<engine::Node> player;
    engine::Handle<LevelHud> hud;

    std::vector<engine::Handle<engine::Node>> escapePoints;

private:
    void Build();
    void Escape();
    void UpdateHud(GameState state);

    bool subscribed = false;
    // One win per game: set on reaching a point, cleared when the next game is set up.
    bool escaped = false;
};
