#pragma once
// Game controllers: opened when SDL reports one added, closed when it is
// removed. Their buttons and sticks come from controller events keyed by the
// joystick instance id; a pad that sends events without having been opened
// here (a synthetic one) is tracked all the same.
#include <SDL2/SDL_gamecontroller.h>
#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

#include "engine/input/ButtonState.h"

namespace engine {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // deviceIndex as SDL_CONTROLLERDEVICEADDED gives it.
    void Added(int deviceIndex);
    void Removed(SDL_JoystickID instance);
    void SetButton(SDL_JoystickID instance, int button, bool pressed);
    // value as SDL gives it, -32768..32767.
    void SetAxis(SDL_JoystickID instance, int axis, int value);
    void ClearEdges();

    int Count() const { return static_cast<int>(pads.size()); }
    // Pads actually opened through SDL (not only seen in events).
    int OpenCount() const;
    // Any pad's button.
    ButtonState Button(SDL_GameControllerButton button) const;
    // The left stick of the pad pushed furthest, after the dead zone: x right,
    // y up (forward), length at most 1.
    glm::vec2 LeftStick(float deadZone) const;

private:
    struct CloseController {
        void operator()(SDL_GameController* c) const;
    };
    struct Pad {
        SDL_JoystickID instance;
        std::unique_ptr<SDL_GameController, CloseController> controller;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::array<ButtonState, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    };
    Pad& Ensure(SDL_JoystickID instance);

    std::vector<Pad> pads;
};

// A radial dead zone: lengths up to deadZone read 0, the rest is stretched back
// to 0..1 so the stick still reaches full speed.
glm::vec2 ApplyDeadZone(glm::vec2 stick, float deadZone);

}  // namespace engine
