#pragma once
// An engine with an input system, run in frames of 1/60 s, and makers of the
// SDL events that devices send.
#include <functional>
#include <memory>

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace inputtest {

constexpr double FrameStep = 1.0 / 60.0;
constexpr SDL_TouchID Screen = 7;

// Runs a callback in each frame tick, where game components read input.
class Probe : public engine::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

class InputTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Built from engine.time, so engine must stay declared above it. The engine owns the system;
    // this is only a reference to it.
    engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>(engine.time));

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.RunFrame(FrameStep);
    }
    void Send(const SDL_Event& e) { input.HandleEvent(e); }
    // Out of line (InputTestSupport.cpp), so that a test that only sends events needs no whole Node.
    Probe& AddProbe();
};

inline SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    // Follows from the type, so the two can't disagree: anything but SDL_KEYDOWN counts as
    // released.
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    return e;
}

inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // SDL_TOUCH_MOUSEID here marks a mouse event made up from a finger; the default 0 stands for a
    // real mouse.
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y as fractions of the window, as SDL reports fingers.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = Screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    return e;
}

inline SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

}  // namespace inputtest
