/*
 * Tracks game controllers and merges them into one logical pad for readers. Device events open and
 * drop pads, while button and axis events update the pad with the matching instance id, creating
 * it if the id is new. Reading a button combines the pads; reading the stick picks one of them.
 * Press and release edges stay set until ClearEdges runs.
 */
#include "engine/input/Gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Gamepads::CloseController::operator()(SDL_GameController* c) const {
    // SDL_Quit has already closed (and freed) every controller.
    if (c && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(c);
}

Gamepads::~Gamepads() = default;

// The reference points into the vector, so use it at once: adding or removing a pad can invalidate
// it.
Gamepads::Pad& Gamepads::Ensure(SDL_JoystickID instance) {
    for (Pad& p : pads) {
        if (p.instance == instance) return p;
    }
    pads.push_back(Pad{instance, nullptr, {}, {}});
    return pads.back();
}

void Gamepads::Added(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    std::unique_ptr<SDL_GameController, CloseController> controller(SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        Log::Warning(std::string("Cannot open game controller: ") + SDL_GetError());
        return;
    }
    // The device index serves only to open the controller; the other calls identify a pad by its
    // instance id.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    Pad& pad = Ensure(instance);
    // SDL may report a pad twice; opening again only raised its reference count.
    if (!pad.controller) pad.controller = std::move(controller);
    // On a repeated report the local `controller` still holds the extra reference and gives it
    // back on return.
    const char* name = SDL_GameControllerName(pad.controller.get());
    Log::Info(std::string("Game controller added: ") + (name ? name : "unnamed"));
}

void Gamepads::Removed(SDL_JoystickID instance) {
    // Erasing a pad closes its controller through the deleter. Buttons still held vanish without
    // an up edge.
    std::erase_if(pads, [instance](const Pad& p) { return p.instance == instance; });
}

void Gamepads::SetButton(SDL_JoystickID instance, int button, bool pressed) {
    // Checked before Ensure, so an unknown button does not create a pad.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    ButtonState& b = Ensure(instance).buttons[static_cast<size_t>(button)];
    pressed ? b.Press() : b.Release();
}

void Gamepads::SetAxis(SDL_JoystickID instance, int axis, int value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    // The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped.
    Ensure(instance).axes[static_cast<size_t>(axis)] =
        std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

void Gamepads::ClearEdges() {
    for (Pad& p : pads) {
        for (ButtonState& b : p.buttons)
            b.ClearEdges();
    }
}

int Gamepads::OpenCount() const {
    return static_cast<int>(
        std::count_if(pads.begin(), pads.end(), [](const Pad& p) { return p.controller != nullptr; }));
}

ButtonState Gamepads::Button(SDL_GameControllerButton button) const {
    ButtonState any;
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return any;
    for (const Pad& p : pads) {
        const ButtonState& b = p.buttons[static_cast<size_t>(button)];
        // The flags may come from different pads: if one releases the button while another holds
        // it, both `up` and `held` are set.
        any.held |= b.held;
        any.down |= b.down;
        any.up |= b.up;
    }
    return any;
}

glm::vec2 Gamepads::LeftStick(float deadZone) const {
    glm::vec2 best(0.0f);
    for (const Pad& p : pads) {
        // SDL's stick y grows downwards; forward is up.
        const glm::vec2 raw(p.axes[SDL_CONTROLLER_AXIS_LEFTX], -p.axes[SDL_CONTROLLER_AXIS_LEFTY]);
        const glm::vec2 stick = ApplyDeadZone(raw, deadZone);
        // On a tie the earlier pad wins.
        if (glm::length(stick) > glm::length(best)) best = stick;
    }
    return best;
}

glm::vec2 ApplyDeadZone(glm::vec2 stick, float deadZone) {
    // The 0.99 cap keeps the divisor below from reaching zero.
    deadZone = std::clamp(deadZone, 0.0f, 0.99f);
    const float length = glm::length(stick);
    if (length <= deadZone || length == 0.0f) return glm::vec2(0.0f);
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5. Diagonals longer than 1
    // are cut to 1.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick * (scaled / length);
}

}  // namespace engine
