/*
 * Polls keys and gamepad buttons every frame and passes them to the HUD as actions through one
 * table of bindings. Update works in a fixed order: the menu's start key, badges for a newly
 * loaded HUD, the end of running holds, the movement axes, then fresh presses. Holds are settled
 * before LiveHud is asked, because a release must reach the HUD even while it takes no new keys.
 * Separate handles remember which HUD got the badges, the holds and the stick deflection, since
 * the loaded HUD can change between frames.
 */
#include "game/DesktopPlay.h"

#include "app/base/ConstTables.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/runtime/Platform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(DesktopPlay);

// A row's position is also its index into held, which has ten slots for these ten rows. Adding a
// row means enlarging that array, or held[i] runs past its end.
const std::vector<HudBinding>& DesktopPlay::Bindings() {
    static const std::vector<HudBinding> bindings = {
        {HudAction::Attack, {"Space", "J"}, SDL_CONTROLLER_BUTTON_A, "Space"},
        {HudAction::Jump, {"K"}, SDL_CONTROLLER_BUTTON_B, "K"},
        {HudAction::Teleport, {"T"}, SDL_CONTROLLER_BUTTON_Y, "T"},
        {HudAction::Roar, {"R"}, SDL_CONTROLLER_BUTTON_X, "R"},
        {HudAction::Pickup, {"F"}, std::nullopt, "F"},
        {HudAction::Drop, {"G"}, std::nullopt, "G"},
        {HudAction::Eat, {"E"}, std::nullopt, "E", true},
        {HudAction::Drink, {"Q"}, std::nullopt, "Q", true},
        {HudAction::Pause, {"Escape"}, SDL_CONTROLLER_BUTTON_START, "Esc"},
        {HudAction::SideBar, {"Tab"}, std::nullopt, "Tab"},
    };
    return bindings;
}

namespace {

bool AnyKey(const HudBinding& b, bool (*test)(std::string_view)) {
    for (std::string_view key : b.keys) {
        if (test(key)) return true;
    }
    return false;
}

bool Pressed(const HudBinding& b) {
    return AnyKey(b, [](std::string_view k) { return engine::Input::GetKeyDown(k); }) ||
           (b.gamepad && engine::Input::GetGamepadButtonDown(*b.gamepad));
}

// Looks at keys alone, which is enough while neither hold row (Eat, Drink) names a gamepad button.
// A hold row with one would be released on the next Update, as the button is not asked about here.
bool StillHeld(const HudBinding& b) {
    return AnyKey(b, [](std::string_view k) { return engine::Input::GetKey(k); });
}

bool Shown(GamaPanelView& hud, HudAction action) {
    engine::Node* node = hud.ActionNode(action);
    return node && node->ActiveInHierarchy();
}

}  // namespace

GamaPanelView* DesktopPlay::LiveHud() const {
    UIManager* ui = uiManager();
    if (!ui) return nullptr;
    // The cast gives null both for a panel that is not loaded and for one of another type, so one
    // test covers both.
    auto* hud = dynamic_cast<GamaPanelView*>(ui->Loaded(UINameConst::GamePanelView));
    if (!hud || !hud->GetNode().ActiveInHierarchy() || ui->Top() != hud) return nullptr;
    if (engine::Engine::Current().time.TimeScale() <= 0.0f) return nullptr;
    if (hud->RayCastBg && hud->RayCastBg->ActiveInHierarchy()) return nullptr;
    // A level's lost panel is no view of the stack: the HUD may be on top behind it.
    if (GameManager* game = gameManager(); game && game->gameState() == GameState::GameOver) return nullptr;
    return hud;
}

void DesktopPlay::ShowBadges(GamaPanelView& hud) {
    for (const HudBinding& b : Bindings()) {
        engine::Node* control = hud.ActionNode(b.action);
        engine::Node* badge = control ? control->FindChild("Key") : nullptr;
        // A control without a "Key" child simply gets no badge. The label is written even when
        // badges are switched off.
        if (!badge) continue;
        badge->SetActive(showKeyBadges);
        if (engine::Node* label = badge->FindChild("Text")) {
            if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetText(std::string(b.label));
        }
    }
}

void DesktopPlay::ReleaseHolds() {
    GamaPanelView* hud = holdHud.Get();
    const auto& bindings = Bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        // The flag is cleared even when the HUD behind holdHud is gone, so a stale hold cannot
        // carry over to the next HUD.
        if (!held[i]) continue;
        held[i] = false;
        if (hud) hud->ReleaseAction(bindings[i].action);
    }
}

void DesktopPlay::Start() {
    if (auto* platform = engine::Engine::Current().Find<engine::Platform>())
        platform->focusChanged.Subscribe([this](bool focused) { OnFocusChanged(focused); }, this);
}

void DesktopPlay::OnFocusChanged(bool focused) {
    if (focused) return;
    GameManager* game = gameManager();
    // Focus lost in the opening is passed over here; GameManager::SetGameState checks the focus
    // again when the battle begins.
    if (!game || game->gameState() != GameState::Battle) return;
    if (GamaPanelView* hud = LiveHud(); hud && Shown(*hud, HudAction::Pause))
        hud->PressAction(HudAction::Pause);
}

void DesktopPlay::Update() {
    GameManager* game = gameManager();
    if (game && game->gameState() == GameState::MainMenu && engine::Input::GetKeyDown(StartGameKey))
        game->SetGameState(GameState::GameInit);

    if (UIManager* ui = uiManager()) {
        auto* loaded = dynamic_cast<GamaPanelView*>(ui->Loaded(UINameConst::GamePanelView));
        // A reloaded HUD is a different object from the one in badgedHud, so each new HUD is
        // labelled once rather than on every frame.
        if (loaded && loaded != badgedHud.Get()) {
            ShowBadges(*loaded);
            badgedHud = loaded;
        }
    }

    // A hold ends when its key lifts, even if the HUD stopped taking keys meanwhile, and when its
    // control goes (the drink button when a teleport leaves the water), as a finger's hold does.
    const auto& bindings = Bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (!held[i]) continue;
        GamaPanelView* hud = holdHud.Get();
        if (hud && StillHeld(bindings[i]) && Shown(*hud, bindings[i].action)) continue;
        held[i] = false;
        if (hud) hud->ReleaseAction(bindings[i].action);
    }

    GamaPanelView* hud = LiveHud();
    const glm::vec2 axis(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    if (!hud) {
        // The stick goes back to rest rather than keep a deflection nobody holds any more.
        if (lastAxis != glm::vec2(0.0f)) {
            if (GamaPanelView* driven = stickHud.Get(); driven && driven->etcJoystick)
                driven->etcJoystick->SetExternalAxis(glm::vec2(0.0f));
        }
        lastAxis = glm::vec2(0.0f);
        return;
    }
    // Only deflections and the return to rest go to the stick, so a finger on it is not overwritten.
    if (axis != glm::vec2(0.0f) || lastAxis != glm::vec2(0.0f)) {
        if (auto* stick = hud->etcJoystick.Get()) stick->SetExternalAxis(axis);
        stickHud = hud;
    }
    // The previous value lets one zero through after a deflection: for an axis reading 1, 0, 0
    // over three frames, the stick is sent 1, then 0, then nothing.
    lastAxis = axis;

    for (size_t i = 0; i < bindings.size(); ++i) {
        const HudBinding& b = bindings[i];
        if (!Pressed(b) || !Shown(*hud, b.action)) continue;
        if (b.hold) {
            if (held[i]) continue;
            // All held flags share the single holdHud, so holds begun on another HUD must be
            // released there before the handle moves on.
            if (holdHud.Get() != hud) ReleaseHolds();
            held[i] = true;
            holdHud = hud;
        }
        hud->PressAction(b.action);
        // A pause or a side bar stops the HUD: the rest of the keys wait.
        if (!LiveHud()) break;
    }
}
