/*
 * Places the escape points once at the start and ends the game as soon as the player comes close
 * enough to one during a battle. Nearest feeds the win test, the distance shown and the bearing,
 * so all three speak of the same point. Update tests for the win before it refreshes the HUD,
 * which hides the goal in the same frame. The escaped flag blocks a second reward until the next
 * GameInit clears it.
 */
#include "game/FreeRoamGoal.h"

#include <limits>
#include <string>

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Terrain.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LevelHud.h"
#include "game/LevelOnMap.h"
#include "player_data/PlayerDataManager.h"
#include "shell/MsgPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(FreeRoamGoal, engine::Field("points", &FreeRoamGoal::points),
                      engine::Field("radius", &FreeRoamGoal::radius),
                      engine::Field("escapeTemplate", &FreeRoamGoal::escapeTemplate),
                      engine::Field("player", &FreeRoamGoal::player),
                      engine::Field("hud", &FreeRoamGoal::hud));

namespace {

// Height is left out: (0, 50, 0) and (3, 0, 4) are 5 apart, so standing above or below a point
// still counts as reaching it.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void FreeRoamGoal::Start() {
    if (!player) player = GetNode().GetWorld().Find("Player");
    Build();
    if (LevelHud* h = hud.Get()) {
        h->SetTitle("逃离点", "Escape");
        h->SetVisible(false);
    }
}

void FreeRoamGoal::Build() {
    engine::World& world = GetNode().GetWorld();
    const std::optional<MapArea> map = MapAreaOf(world);
    auto* terrain = world.FindComponent<engine::Terrain>(true);
    auto source = engine::Engine::Current().resources.LoadTemplate(escapeTemplate);
    for (const glm::vec2 p : points) {
        // Without a map area in the world there is nothing to test against, and every point is
        // accepted.
        if (map && !map->Contains(p)) {
            engine::Log::Warning("Escape point [" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                 "] lies outside the map; left out");
            continue;
        }
        // The setting's second component is world z, not height: a point (120, 340) stands at x
        // 120, z 340, with its height sampled from the terrain, or 0 when there is none.
        const glm::vec3 at{p.x, terrain ? terrain->SampleHeight({p.x, 0.0f, p.y}) : 0.0f, p.y};
        engine::Node* node = source ? engine::Instantiate(*source, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
                                    : world.CreateNode("EscapePoint");
        // The goal still counts without its landmark.
        if (!source) node->transform.SetPosition(at);
        escapePoints.emplace_back(node);
    }
}

engine::Node* FreeRoamGoal::Nearest() const {
    const engine::Node* p = player.Get();
    if (!p) return nullptr;
    engine::Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& handle : escapePoints) {
        engine::Node* e = handle.Get();
        // Points whose node is gone are skipped. The strict comparison below keeps the earlier of
        // two equally near points.
        if (!e) continue;
        const float d = FlatDistance(e->transform.Position(), p->transform.Position());
        if (d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

float FreeRoamGoal::DistanceLeft() const {
    const engine::Node* e = Nearest();
    // Nearest also returns null when the player is missing, so this test covers the player access
    // below too. The huge value can never fall within the radius.
    if (!e) return std::numeric_limits<float>::max();
    return FlatDistance(e->transform.Position(), player->transform.Position());
}

void FreeRoamGoal::Update() {
    GameManager* game = gameManager();
    if (!game || !game->HasStarted()) return;
    // Subscribing waits until the manager has started, which Start could not count on; the flag
    // keeps it from happening again every frame.
    if (!subscribed) {
        game->stateEntered.Subscribe(
            [this](GameState s) {
                if (s == GameState::GameInit) escaped = false;
            },
            this);
        subscribed = true;
    }
    const GameState state = game->gameState();
    if (!escaped && state == GameState::Battle && DistanceLeft() <= radius) Escape();
    // The state is read afresh because Escape may just have moved the game to the main menu.
    UpdateHud(game->gameState());
}

void FreeRoamGoal::UpdateHud(GameState state) {
    LevelHud* h = hud.Get();
    if (!h) return;
    const engine::Node* e = Nearest();
    const bool shown = !escaped && state == GameState::Battle && e;
    h->SetVisible(shown);
    if (!shown) return;
    h->SetGoal(DistanceLeft(), LevelHud::Bearing(GetNode().GetWorld(), player->transform.Position(),
                                                 e->transform.Position()));
}

void FreeRoamGoal::Escape() {
    // Set before the state change below, whose listeners run inside that call. Missing player data
    // costs the reward but does not stop the win.
    escaped = true;
    engine::Log::Info("Main: escape point reached");
    if (PlayerDataManager* data = playerDataManager(); data && data->playerData) {
        data->AddAdventurePoints(Reward);
        data->SavePlayerData();
    }
    if (GameManager* game = gameManager()) game->SetGameState(GameState::MainMenu);
    MsgPanel* msg = UIManagerQ::Instance().ShowPanel<MsgPanel>();
    const std::string points = std::to_string(static_cast<int>(Reward));
    if (engine::ui::Text* text = msg ? msg->message.Get() : nullptr)
        text->SetText(AdShow::AdFanYi("你逃出来了！冒险点数 +" + points,
                                      "You escaped! +" + points + " adventure points"));
}
