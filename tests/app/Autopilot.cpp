/*
 * Plays a battle through injected input, one decision per Step. The order of the checks is the
 * priority: a finished game, the initial wait, releasing a bite, fighting a near hunter, drinking,
 * and last following the goal arrow. Each branch that acts returns, so lower ones do not overwrite
 * its stick. The held flags carry key state from one step to the next, and the health figures are
 * gathered on the way.
 */
#include "tests/app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "characters/EnemyManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "shell/UIManagerQ.h"
#include "views/GamaPanelView.h"
#include "views/UIManager.h"

namespace {

// A hunter this close is the fight; within reach it gets bitten.
constexpr float Threat = 9.0f;
constexpr float Reach = 6.5f;
constexpr float StrongHunter = 300.0f;
// Two thresholds keep drinking from flickering: it starts below 0.45 and goes on until 0.95.
constexpr float Thirsty = 0.45f;
constexpr float Drunk = 0.95f;

float Clamp1(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}

// Degrees clockwise from `facing` to the way toward `to`, on the ground.
float Turn(glm::vec3 facing, glm::vec3 from, glm::vec3 to) {
    // Height is ignored. Facing +z with the target toward +x gives right = (1, 0) and atan2(1, 0),
    // so 90 degrees; a target on the left comes out negative.
    const glm::vec2 way{to.x - from.x, to.z - from.z};
    const glm::vec2 ahead{facing.x, facing.z};
    const glm::vec2 right{facing.z, -facing.x};
    return std::atan2(glm::dot(way, right), glm::dot(way, ahead)) * 180.0f / glm::pi<float>();
}

}  // namespace

void Autopilot::Stick(float x, float y) {
    input.SetAxisOverride("Horizontal", x);
    input.SetAxisOverride("Vertical", y);
}

void Autopilot::Key(const char* key, bool down, bool& held) {
    // Only changes are injected, so callers can ask for the same key state at every step.
    if (down == held) return;
    down ? input.InjectKeyDown(key) : input.InjectKeyUp(key);
    held = down;
}

void Autopilot::Step() {
    if (outcome != Outcome::Playing) return;
    auto* ui = MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager);
    auto* hud = ui ? dynamic_cast<GamaPanelView*>(ui->Loaded(UINameConst::GamePanelView)) : nullptr;
    if (hud && hud->HP_Slider) health = hud->HP_Slider->Value();
    // Live only looks and makes no panel. A win counts first if both panels are live.
    const bool won = UIManagerQ::Instance().Live("WinPanel") != nullptr;
    if (won || UIManagerQ::Instance().Live("LostPanel")) {
        outcome = won ? Outcome::Won : Outcome::Lost;
        finished = engine.time.Time();
        Stick(0, 0);
        return;
    }
    auto* game = MainFacade::Instance().GetManager<GameManager>(ManagerName::GameManager);
    if (!game || game->gameState() != GameState::Battle || !hud) return;
    // A negative battleStart means the battle has not been seen yet; the wait is counted from its
    // first step.
    if (battleStart < 0) battleStart = engine.time.Time();
    lowest = std::min(lowest, health);
    if (engine.time.Time() - battleStart < waitFirst) return;
    if (healthAfterWait < 0.0f) healthAfterWait = health;

    engine::World& world = engine.world;
    engine::Node* player = world.Find("Player");
    engine::Node* model = player ? player->Child(0) : nullptr;
    engine::Node* arrow = world.Find("LevelHud/Goal/Arrow");
    if (!model) return;
    const glm::vec3 at = player->transform.Position();
    const glm::vec3 facing = model->transform.Forward();

    // A release always comes the frame after a press, as a tap's does.
    if (attackHeld) {
        Key("Space", false, attackHeld);
        return;
    }

    const EnemyManager* hunter = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const EnemyManager* animal : world.FindComponents<EnemyManager>()) {
        if (animal->enemyType != EnemyType::Invasive || animal->IsDead() || animal->tempHP >= StrongHunter)
            continue;
        const float d = glm::distance(animal->GetTransform().Position(), at);
        if (d < nearest) {
            nearest = d;
            hunter = animal;
        }
    }
    if (hunter && nearest < Threat) {
        // Let go of drinking before the fight, or the key would stay down while turning.
        Key("Q", false, drinkHeld);
        const float turn = Turn(facing, at, hunter->GetTransform().Position());
        // Full turn from 20 degrees on, half at 10; it turns on the spot, with no forward push.
        Stick(Clamp1(turn / 20.0f), 0.0f);
        if (nearest < Reach && std::abs(turn) < 40.0f) {
            Key("Space", true, attackHeld);
            ++bites;
        }
        return;
    }

    // Without a slider the value reads as full, so drinking neither starts nor goes on.
    const float vp = hud->VP_Slider ? hud->VP_Slider->Value() : 1.0f;
    const bool atWater = hud->Drinking_BTN && hud->Drinking_BTN->ActiveInHierarchy();
    if (atWater && (drinkHeld ? vp < Drunk : vp < Thirsty)) {
        Stick(0, 0);
        if (!drinkHeld) ++drinks;
        Key("Q", true, drinkHeld);
        return;
    }
    Key("Q", false, drinkHeld);

    // The arrow turns clockwise-negative on screen: its angle is the way to go.
    const float bearing = arrow && arrow->ActiveInHierarchy() ? -arrow->transform.LocalEulerAngles().z : 0.0f;
    // Takes the short way round: an arrow at 350 degrees gives -350, which becomes 10 and a stick
    // of about 0.33. A hidden arrow means straight ahead.
    const float way = std::remainder(bearing, 360.0f);
    // From 50 degrees off, it slows to 0.35 so that it turns more than it travels.
    Stick(Clamp1(way / 30.0f), std::abs(way) < 50.0f ? 1.0f : 0.35f);
}
