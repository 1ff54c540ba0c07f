#pragma once
// Desktop keys and gamepad buttons for the HUD: each binding reaches the same handler as a touch
// on its control, and only while that control is shown and the HUD is live (on top of the panel
// stack, game time running, the opening's blocking layer gone, the game not over). A held key's hold ends
// when the key lifts or its control goes, whatever the HUD takes meanwhile. The movement axes (W A S D,
// arrows, the left stick) drive the HUD's joystick, so its knob moves. On desktop each control
// shows its key on a small badge. F5 is a developer key: it starts a game from the main menu.
// Mouse drags need nothing here: the gesture facility counts the left mouse button as a finger.
#include <SDL_gamecontroller.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/base/ManagerAccess.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "views/GamaPanelView.h"

struct HudBinding {
    HudAction action;
    std::vector<std::string_view> keys;
    std::optional<SDL_GameControllerButton> gamepad;
    std::string_view label;  // shown on the badge
    bool hold = false;       // pressed and released like a finger on a hold button
};

class DesktopPlay : public engine::Component, public ManagerAccess {
public:
    static constexpr const char* StartGameKey = "F5";
#if defined(__ANDROID__)
    static inline bool showKeyBadges = false;
#else
    static inline bool showKeyBadges = true;
#endif

    static const std::vector<HudBinding>& Bindings();

    void Start() override;
    void Update() override;
    // A window that loses focus during a battle pauses the game as the pause button does, so
    // nothing happens to the predator while the player is away.
    void OnFocusChanged(bool focused);

    // The HUD when its keys act, else nullptr.
    GamaPanelView* LiveHud() const;

private:
    void ShowBadges(GamaPanelView& hud);
    void ReleaseHolds();

    engine::Handle<GamaPanelView> badgedHud;
    engine::Handle<GamaPanelView> holdHud;
    engine::Handle<GamaPanelView> stickHud;
    std::array<bool, 10> held{};
    glm::vec2 lastAxis{0.0f};
};
