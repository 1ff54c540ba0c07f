#pragma once
// Desktop steering until the HUD exists: the movement axes (W A S D, arrows,
// the gamepad's left stick) go to the input manager as the on-screen joystick
// will send them, F5 in the main menu starts a game as the main menu's start
// button will, and Space and J attack and jump as the HUD's skill buttons
// will (during a battle). Mouse drags need nothing here: the gesture facility
// already counts the left mouse button as a finger.
#include <glm/glm.hpp>

#include "app/ManagerAccess.h"
#include "engine/core/Component.h"

class DesktopPlay : public engine::Component, public ManagerAccess {
public:
    static constexpr const char* StartGameKey = "F5";
    static constexpr const char* AttackKey = "Space";
    static constexpr const char* JumpKey = "J";

    void Update() override;

private:
    // Only deflections and the return to rest are sent, so an on-screen stick is not overwritten.
    glm::vec2 lastAxis{0.0f};
};
