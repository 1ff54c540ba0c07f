/*
 * Runs one level from set-up to result. Start reads the level, places the predator, the landmark
 * and the guards, and leaves the HUD hidden. Update waits for the game manager to start,
 * subscribes to its state events, moves it out of the main menu, and then checks the distance and
 * refreshes the HUD each frame. A win comes from that distance check, a loss from the GameOver
 * event, and the shared finished flag lets only the first of them show its result.
 */
#include "game/LevelGoal.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "app/base/ConstTables.h"
#include "app/base/GameFacade.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Terrain.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/GuardSpots.h"
#include "game/InputManager.h"
#include "game/LevelHud.h"
#include "game/LevelOnMap.h"
#include "shell/BrawnManager.h"
#include "shell/GamePanel.h"
#include "shell/LevelRun.h"
#include "shell/LostPanel.h"
#include "shell/MsgPanel.h"
#include "shell/UIManagerQ.h"
#include "shell/WinPanel.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(LevelGoal, engine::Field("escapeTemplate", &LevelGoal::escapeTemplate),
                      engine::Field("player", &LevelGoal::player), engine::Field("hud", &LevelGoal::hud));

namespace {

constexpr const char* GameOverView = "GameOverView";
// Bodies are put this far over the sampled ground: on it, yet clear of the collider's triangles,
// which may bulge a little over the samples.
constexpr float StandClearance = 0.1f;

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

GameManager* LevelGoal::Game() const {
    return GameFacade().GetManager<GameManager>(ManagerName::GameManager);
}

void LevelGoal::Start() {
    if (!player) player = GetNode().GetWorld().Find("Player");
    // KeepOnMap may replace the level read from the file, so it must run before Build, which takes
    // the points and guards from the level kept here.
    level = KeepOnMap(ReadLevel(engine::Engine::Current().resources, BrawnManager::Instance().tempLevelId),
                      MapAreaOf(GetNode().GetWorld()));
    Build();
    if (LevelHud* h = hud.Get()) {
        h->SetLevel(level.id);
        h->SetVisible(false);
    }
}

float LevelGoal::Ground(float x, float z) const {
    auto* terrain = GetNode().GetWorld().FindComponent<engine::Terrain>(true);
    // Without a terrain the ground counts as height 0. Level points are flat, so callers pass
    // their y as the map's z.
    return terrain ? terrain->SampleHeight({x, 0.0f, z}) : 0.0f;
}

void LevelGoal::Build() {
    if (engine::Node* p = player.Get())
        p->transform.SetPosition(
            {level.start.x, Ground(level.start.x, level.start.y) + StandClearance, level.start.y});
    const glm::vec3 at{level.escape.x, Ground(level.escape.x, level.escape.y), level.escape.y};
    if (auto source = engine::Engine::Current().resources.LoadTemplate(escapeTemplate)) {
        escapePoint = engine::Instantiate(*source, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        // The goal still counts without its landmark.
        escapePoint = GetNode().GetWorld().CreateNode("EscapePoint");
        escapePoint->transform.SetPosition(at);
    }
    PlaceGuards();
}

// Guards face the way down to the start, where the predator comes from.
void LevelGoal::PlaceGuards() {
    engine::Node* parent = GetNode().GetWorld().Find("EnemyPoint");
    const glm::vec2 way = level.escape - level.start;
    // Normalizing a zero vector would give NaN, so a level whose start and escape coincide uses +z
    // as its way.
    const glm::vec2 along = glm::length(way) > 0.0f ? glm::normalize(way) : glm::vec2(0.0f, 1.0f);
    // Yaw of the direction opposite to the way: a way along +x has along (1, 0) and gives -90
    // degrees.
    const float yaw = std::atan2(-along.x, -along.y) * 180.0f / glm::pi<float>();
    auto& resources = engine::Engine::Current().resources;
    std::string missing;
    for (const GuardSpot& spot : GuardSpots(level)) {
        auto source = resources.LoadTemplate("Prefab/Enemy/" + spot.animal);
        if (!source) {
            // Guards of one group follow each other, so remembering the last missing name logs one
            // warning for the run instead of one per animal.
            if (spot.animal != missing)
                engine::Log::Warning("Level " + std::to_string(level.id) + ": no animal \"" + spot.animal +
                                     "\"");
            missing = spot.animal;
            continue;
        }
        const glm::vec2 p = spot.at;
        engine::Instantiate(*source, {p.x, Ground(p.x, p.y) + StandClearance, p.y},
                            engine::QuatFromEuler({0.0f, yaw, 0.0f}), parent);
    }
}

float LevelGoal::DistanceLeft() const {
    const engine::Node* p = player.Get();
    const engine::Node* e = escapePoint.Get();
    // While either node is absent the planned distance answers instead, 118 for the default points
    // (470, 262) and (470, 380).
    if (!p || !e) return level.Distance();
    return glm::length(Flat(e->transform.Position()) - Flat(p->transform.Position()));
}

void LevelGoal::Update() {
    GameManager* game = Game();
    if (!game || !game->HasStarted()) return;
    // Subscribing comes before the state change below, so this component hears the GameInit event
    // too. The flag keeps it to one subscription.
    if (!subscribed) {
        game->stateEntered.Subscribe([this](GameState s) { OnStateEntered(s); }, this);
        subscribed = true;
    }
    // A level skips the game's main menu: the camera opening starts at once.
    if (!gameStarted) {
        gameStarted = true;
        if (game->gameState() == GameState::MainMenu) game->SetGameState(GameState::GameInit);
    }
    // Asking for the battle state means that standing within the radius during the opening does
    // not win.
    if (!finished && game->gameState() == GameState::Battle && DistanceLeft() <= level.radius) Win();
    UpdateHud(game);
}

void LevelGoal::UpdateHud(const GameManager* game) {
    LevelHud* h = hud.Get();
    if (!h) return;
    const GameState s = game->gameState();
    const bool playing = !finished && (s == GameState::GameInit || s == GameState::Battle);
    h->SetVisible(playing);
    if (!playing) return;
    float bearing = 0.0f;
    const engine::Node* p = player.Get();
    const engine::Node* e = escapePoint.Get();
    if (p && e)
        bearing = LevelHud::Bearing(GetNode().GetWorld(), p->transform.Position(), e->transform.Position());
    h->SetGoal(DistanceLeft(), bearing);
}

void LevelGoal::OnStateEntered(GameState state) {
    if (state != GameState::GameOver) return;
    // The lost panel stands in for the game-over view.
    GameManager* game = Game();
    // The entry actions have run by now, so a game-over view they opened can already be on top.
    // Any other top view is left alone. This runs after a win as well, before the finished check.
    if (UIManager* ui = game ? game->uiManager() : nullptr) {
        APanelViewBase* top = ui->Top();
        if (top && top == ui->Loaded(GameOverView)) ui->PopPanel();
    }
    if (!finished) Lose();
}

// The result is the one thing left on screen.
void LevelGoal::ClearOverlay() {
    UIManagerQ::Instance().HidePanel<GamePanel>();
    UIManagerQ::Instance().HidePanel<MsgPanel>();
}

void LevelGoal::Win() {
    // Set before the panels change, so a GameOver event that arrives later opens no second result.
    finished = true;
    engine::Log::Info("Level " + std::to_string(level.id) + ": escape point reached");
    if (GameManager* game = Game()) {
        // While this is off, InputManager clears its axes in each Update, so a joystick still held
        // no longer steers.
        if (InputManager* input = game->inputManager()) input->inputEnable = false;
    }
    // The world stands still behind the result.
    LevelRun::SetTimeScale(0.0f);
    ClearOverlay();
    UIManagerQ::Instance().ShowPanel<WinPanel>();
}

void LevelGoal::Lose() {
    finished = true;
    engine::Log::Info("Level " + std::to_string(level.id) + ": lost");
    ClearOverlay();
    // A lost panel that is already live is kept rather than opened again.
    if (!UIManagerQ::Instance().Live("LostPanel")) UIManagerQ::Instance().ShowPanel<LostPanel>();
}
