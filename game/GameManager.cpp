/*
 * Runs the game as a state machine whose entry steps set up time scale, music, panels, camera,
 * input and minimap. A game goes from MainMenu through GameInit, the camera's opening, to Battle;
 * SetGameState is the way into each state and tells the listeners of stateEntered. Update serves
 * the opening alone, letting a press cut it short once a battle has been reached earlier in the
 * run. Enemies come from one spawn routine, called in a batch on entering a battle and then singly
 * by a repeating timer.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <string>

#include "app/base/ConstTables.h"
#include "app/base/GameFacade.h"
#include "audio/AudioManager.h"
#include "characters/EnemyManager.h"
#include "characters/PlayerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Platform.h"
#include "game/CameraManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"
#include "views/GamaPanelView.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(GameManager, engine::Field("initenemyCount", &GameManager::initenemyCount),
                      engine::Field("enmeyMaxCount", &GameManager::enmeyMaxCount),
                      engine::Field("enemyUpdataTime", &GameManager::enemyUpdataTime));

namespace {

void SetTimeScale(float value) {
    engine::Engine::Current().time.SetTimeScale(value);
}

}  // namespace

void GameManager::Start() {
    engine::World& world = GetNode().GetWorld();
    enemyParent = world.Find("EnemyPoint");
    if (engine::Node* points = world.Find("ENV/InitPoint")) {
        for (const auto& child : points->Children())
            initPosints.push_back(child->transform.Position());
    }
    // The timer runs in every state; LoadEnemyPerfab itself checks for a battle, so it need not be
    // stopped or restarted.
    InvokeRepeating([this] { LoadEnemyPerfab(); }, 0.0f, enemyUpdataTime);
    miniMapCircle = world.Find("MiniMapCircle");
    SetGameState(GameState::MainMenu);
    enemyInitTransform = world.Find("InitEnemyPosition");
}

namespace {

// What the run remembers across the game scene's loads.
struct RunMemory {
    bool openingSeen = false;
};

RunMemory& Memory() {
    engine::Engine& e = engine::Engine::Current();
    // Made on first use and handed to the engine as a service, so it does not die with this
    // component and the next GameManager finds the same flag.
    if (RunMemory* m = e.Find<RunMemory>()) return *m;
    return e.AddService(std::make_unique<RunMemory>());
}

}  // namespace

bool GameManager::OpeningSeen() {
    return Memory().openingSeen;
}

void GameManager::Update() {
    if (!OpeningSeen() || _gameState != GameState::GameInit) return;
    const engine::Clock& clock = engine::Engine::Current().time;
    // The press that started the game must not also skip its opening: with GameInit entered in
    // frame 100, presses count from frame 101. A time scale of zero, as in a pause, blocks the
    // skip too.
    if (clock.TimeScale() <= 0.0f || clock.FrameCount() <= openingFrame) return;
    CameraManager* camera = cameraManager();
    // A finger's first frame may have turned the flight into a look-around already.
    if (!camera ||
        (camera->mCameraState != CameraState::GameStart && camera->mCameraState != CameraState::LookEnv))
        return;
    if (AnyPressThisFrame()) SkipOpening();
}

bool GameManager::AnyPressThisFrame() {
    using engine::Input;
    if (Input::GetMouseButtonDown(1)) return true;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        if (Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    }
    // The window's own keys (fullscreen, screenshot, Alt of Alt+Enter) are no answer to the game.
    for (int code = SDL_SCANCODE_A; code < SDL_NUM_SCANCODES; ++code) {
        // The loop begins at SDL_SCANCODE_A because the codes below it stand for no real key.
        const auto key = static_cast<SDL_Scancode>(code);
        if (key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12 || key == SDL_SCANCODE_LALT ||
            key == SDL_SCANCODE_RALT)
            continue;
        if (Input::GetKeyDown(key)) return true;
    }
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (Input::GetGamepadButtonDown(static_cast<SDL_GameControllerButton>(b))) return true;
    }
    return false;
}

void GameManager::SkipOpening() {
    engine::Log::Info("Opening skipped");
    if (CameraManager* camera = cameraManager()) {
        // The camera leaves the flight before it is placed; left in the flight state, it would go
        // on with the opening from its new position.
        camera->SetCameraState(CameraState::LookTarget);
        camera->InitCameraPosition();
    }
    SetGameState(GameState::Battle);
}

void GameManager::SetGameState(GameState value) {
    // The entry step and the stateEntered listeners run while _gameState still holds the old
    // state, so they must rely on the value passed in. A listener that called SetGameState itself
    // would have its state overwritten by the assignment below.
    ChangeGameStae(value);
    _gameState = value;
    // Comes last so that the pause finds a battle fully entered: HUD loaded, input enabled and
    // _gameState already Battle.
    if (value == GameState::Battle && !WindowFocused()) PauseAsThePauseButtonDoes();
}

bool GameManager::WindowFocused() const {
    const auto* platform = engine::Engine::Current().Find<engine::Platform>();
    // Without a platform service the window counts as focused, so a battle there is not paused on
    // entry.
    return !platform || platform->Focused();
}

// Focus lost during the opening finds no battle to pause; the battle it led to must not run
// with nobody at the keys.
void GameManager::PauseAsThePauseButtonDoes() {
    UIManager* ui = uiManager();
    auto* hud = ui ? dynamic_cast<GamaPanelView*>(ui->Loaded(UINameConst::GamePanelView)) : nullptr;
    // Another panel on top of the HUD leaves the pause button out of reach, so nothing is pressed.
    if (hud && ui->Top() == hud) hud->PressAction(HudAction::Pause);
}

void GameManager::ChangeGameStae(GameState state) {
    engine::Log::Info(std::string(GameStateName(state)));
    switch (state) {
        case GameState::MainMenu:
            EnterMainMenu();
            break;
        case GameState::GameInit:
            EnterGameInit();
            break;
        case GameState::Battle:
            EnterBattle();
            break;
        case GameState::GameOver:
            EnterGameOver();
            break;
    }
    // Listeners are told after the entry step, when panels, camera and time scale are already set.
    // FreeRoamGoal relies on the GameInit call to allow a new win.
    stateEntered.Invoke(state);
}

// A manager missing from the registry (a scene without it, a test) skips its step.
void GameManager::EnterMainMenu() {
    SetTimeScale(0.0f);
    if (AudioManager* audio = audioManager()) audio->BGMPlay("Menu-Music");
    // Must come before the push further down, or the menu just opened would be released with the
    // rest.
    if (UIManager* ui = uiManager()) ui->ReleaseAllPanel();
    if (PlayerManager* player = playerManager()) player->PlayerIdle();
    if (CameraManager* camera = cameraManager()) camera->SetCameraState(CameraState::Defaule);
    if (UIManager* ui = uiManager()) ui->PushPanel("MainMenuView", "MainMenuView");
    SetMiniMap(false);
}

void GameManager::EnterGameInit() {
    openingFrame = engine::Engine::Current().time.FrameCount();
    // The first game leaves the player where the scene puts it and switches on the prepared enemy
    // group. Later games in the same scene move the player to a random start point instead.
    if (gameInit) {
        PlayerRandomPosition();
    } else if (engine::Node* group =
                   enemyInitTransform ? enemyInitTransform->FindChild("InitEnemy") : nullptr) {
        group->SetActive(true);
    }
    gameInit = true;
    SetTimeScale(1.0f);
    if (AudioManager* audio = audioManager()) audio->BGMPlay("Day-Map-Music_1");
    if (UIManager* ui = uiManager()) ui->ReleaseAllPanel();
    if (PlayerManager* player = playerManager()) player->PlayerRest();
    // Player input stays off through the opening; EnterBattle turns it back on.
    if (InputManager* input = inputManager()) input->inputEnable = false;
    if (UIManager* ui = uiManager()) ui->PushPanel("GamaPanelView", "GamePanelView");
    if (PlayerDataManager* data = playerDataManager()) data->InitPlayerProperty();
    if (CameraManager* camera = cameraManager()) camera->SetCameraState(CameraState::GameStart);
    SetRaycastBg(true);
    SetMiniMap(true);
}

void GameManager::EnterBattle() {
    // Noted on reaching the battle, whether the opening ran out or was skipped. A game left during
    // its first opening does not count as seen.
    Memory().openingSeen = true;
    if (AudioManager* audio = audioManager()) audio->PlaySFX("Player - Start3");
    SetTimeScale(1.0f);
    if (PlayerManager* player = playerManager()) player->PlayerIdle();
    // Entering a battle with more than five animals under the parent adds no batch, so they do not
    // pile up from game to game. The batch may turn out smaller than initenemyCount, as a spawn
    // without a suitable place is dropped.
    if (enemyParent && enemyParent->ChildCount() <= 5) {
        for (int32_t i = 0; i < initenemyCount; ++i)
            RandowInsEnemy();
    }
    SetRaycastBg(false);
    if (InputManager* input = inputManager()) input->inputEnable = true;
    if (PlayerDataManager* data = playerDataManager()) data->SetInGame(true);
    if (CameraManager* camera = cameraManager()) camera->SetCameraState(CameraState::LookTarget);
    SetMiniMap(true);
}

void GameManager::EnterGameOver() {
    // Time runs on behind the game over panel, unlike in the main menu, where it stands still.
    SetTimeScale(1.0f);
    if (UIManager* ui = uiManager()) ui->PushPanel("GameOverView", "GameOverView");
    SetMiniMap(false);
}

void GameManager::SetRaycastBg(bool on) {
    facade().SendMessageCommand("SetRaycastBgState", on);
}

void GameManager::SetMiniMap(bool visible) {
    if (miniMapCircle) miniMapCircle->SetActive(visible);
}

void GameManager::LoadEnemyPerfab() {
    // Each tick adds one animal at most, so a thinned-out population recovers gradually up to
    // enmeyMaxCount.
    if (enemyParent && static_cast<int64_t>(enemyParent->ChildCount()) < enmeyMaxCount &&
        _gameState == GameState::Battle) {
        RandowInsEnemy();
    }
}

namespace {

// Draws of a spawn point before a top-up round gives up: the square is large and the
// predator's sight small, so a second draw nearly always lands out of sight.
constexpr int SpawnDraws = 8;
// The spawn ray starts above the highest ground of the square; a spawn it cannot place drops from
// the fallback height.
constexpr float SpawnRayTop = 100.0f;
// Added to the height of the ground hit: ground at 12.5 puts the animal at 12.6, just clear of the
// surface.
constexpr float SpawnClearance = 0.1f;
constexpr float SpawnFallback = 10.0f;

// How far the most far-sighted species sees: a spawn nearer the predator would notice it at once.
bool IsInvasive(const engine::Template& t) {
    // Reads the template's JSON, so the species is known before anything is instantiated. The
    // first EnemyManager component decides; its enemyType may be the enum's number or the name
    // "Invasive", and a missing one counts as not invasive.
    for (const auto& c : t.root.value("components", nlohmann::json::array())) {
        if (c.value("type", "") != "EnemyManager") continue;
        const auto type = c.find("enemyType");
        if (type == c.end()) return false;
        if (type->is_number_integer()) return type->get<int>() == static_cast<int>(EnemyType::Invasive);
        return type->is_string() && type->get<std::string>() == "Invasive";
    }
    return false;
}

float LongestSight(const std::vector<std::shared_ptr<const engine::Template>>& templates) {
    // The default is the floor of the result, covering templates that give no sightRange. If it
    // were 40, templates with 30 and 55 would give 55, and one with 30 alone would give 40.
    float longest = EnemyManager::DefaultSightRange;
    for (const auto& t : templates) {
        for (const auto& c : t->root.value("components", nlohmann::json::array())) {
            if (c.value("type", "") != "EnemyManager") continue;
            const auto sight = c.find("sightRange");
            if (sight != c.end() && sight->is_number()) longest = std::max(longest, sight->get<float>());
        }
    }
    return longest;
}

}  // namespace

bool GameManager::SpawnPoint(float clearance, int& x, int& z) const {
    engine::Engine& e = engine::Engine::Current();
    const engine::Node* player = PlayerObject();
    // The distance must exceed the clearance: with the player at (500, 500) and a clearance of 50,
    // a draw of (530, 540) lies exactly 50 away and is refused, while (530, 541) is taken. On
    // failure x and z still hold the last refused draw, so callers must check the result.
    for (int draw = 0; draw < SpawnDraws; ++draw) {
        x = e.random.Range(200, 800);
        z = e.random.Range(200, 800);
        if (!player) return true;
        const glm::vec3 p = player->transform.Position();
        if (glm::distance(glm::vec2(x, z), glm::vec2(p.x, p.z)) > clearance) return true;
    }
    return false;  // the next round tries again
}

void GameManager::RandowInsEnemy() {
    engine::Engine& e = engine::Engine::Current();
    // Templates and the clearance derived from them are loaded together and kept. An empty result
    // is not remembered, so the next spawn tries the folder again.
    if (enemyParfabs.empty()) {
        enemyParfabs = e.resources.LoadAllTemplates("Prefab/Enemy");
        spawnClearance = LongestSight(enemyParfabs);
    }
    if (enemyParfabs.empty()) {
        engine::Log::Warning("No enemy templates under Prefab/Enemy");
        return;
    }
    int x = 0, z = 0;
    if (!SpawnPoint(spawnClearance, x, z)) return;
    // Every template is equally likely. The index stays in range because Range leaves out its
    // upper bound.
    const auto& source = enemyParfabs[e.random.Range(0, static_cast<int>(enemyParfabs.size()))];
    // An invasive animal drawn too close moves farther out; the species stays as drawn.
    if (IsInvasive(*source) && PlayerObject()) {
        const glm::vec3 p = PlayerObject()->transform.Position();
        // The first draw kept clear of ordinary sight alone. With a spawnClearance of 60 and an
        // invasiveClearance of 120, an invasive animal drawn 90 away gets up to eight new draws
        // beyond 120, and this spawn is dropped if they all fail. Taking the larger clearance
        // keeps the redraw from ever being laxer than the first draw.
        if (glm::distance(glm::vec2(x, z), glm::vec2(p.x, p.z)) <= invasiveClearance &&
            !SpawnPoint(std::max(invasiveClearance, spawnClearance), x, z))
            return;
    }
    // Sampled after any redraw, since the height belongs to the final x and z.
    const float y = SpawnHeight(static_cast<float>(x), static_cast<float>(z));
    // The parent matters: both the battle's first batch and the timer count its children to decide
    // whether more animals are needed.
    engine::Instantiate(*source, glm::vec3(x, y, z), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), enemyParent.Get());
}

// On the ground, so the animal stands where it is put instead of dropping into the battle: the
// ray runs down the whole height of the map and sees only the ground, not rocks or other animals.
float GameManager::SpawnHeight(float x, float z) const {
    engine::RaycastHit hit;
    // The direction comes from this node's own up axis, so the ray is vertical only while the node
    // stands upright.
    const glm::vec3 down = -GetTransform().Up();
    if (engine::Physics::Raycast(glm::vec3(x, SpawnRayTop, z), down, hit, engine::Physics::Infinity,
                                 engine::Layers::Mask({"Ground"})))
        return hit.point.y + SpawnClearance;
    return SpawnFallback;
}

engine::Node* GameManager::PlayerObject() const {
    PlayerManager* player = playerManager();
    return player ? player->playerObj() : nullptr;
}

void GameManager::PlayerRandomPosition() {
    engine::Node* player = PlayerObject();
    // Without start points the player stays where the last game left it, and the camera is not
    // moved either.
    if (!player || initPosints.empty()) return;
    const int index = engine::Engine::Current().random.Range(0, static_cast<int>(initPosints.size()));
    player->transform.SetPosition(initPosints[index]);
    // The player has just jumped, so the camera is placed there at once instead of travelling
    // across the map.
    if (CameraManager* camera = cameraManager()) camera->InitCameraPosition();
}
