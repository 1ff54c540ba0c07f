#pragma once
// InputSystem: the per-frame state of keyboard, mouse, fingers and game
// controllers, the movement axes and the gesture facility. It takes SDL events
// through HandleEvent (the platform forwards its event loop there) and script
// input through the Inject methods, which build the same SDL events, so a
// script drives exactly the path a device does.
//
// Frames: an event counts for the frame it arrives in; one arriving between
// two frames counts for the next. Per-frame edges (down, up, wheel, movement)
// are cleared when the next frame begins, whichever system's BeginFrame hands
// over the first event, so the order of adding systems does not matter.
// Axes advance and gestures are evaluated in BeforeFrameTick, after every
// BeginFrame; input arriving later in a frame reaches them in the next one.
//
// Set-up:
//   auto& input = engine.AddSystem(std::make_unique<InputSystem>(engine.time));
//   platform.events.Subscribe([&input](const SDL_Event& e) { input.HandleEvent(e); });
//   input.SetWindowSize(platform.WindowSize());
// Positions are window coordinates (the units of SDL mouse events), origin at
// the top left, y down; fingers are scaled to them by the window size.
// Main thread only.
#include <set>
#include <string>
#include <string_view>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>
#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/input/Axes.h"
#include "engine/input/ButtonState.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Gestures.h"
#include "engine/input/InputSettings.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touches.h"

namespace engine {

enum class PointerKind { Finger, Mouse };

class InputSystem final : public FrameSystem {
public:
    // The touch device id of fingers injected by scripts.
    static constexpr SDL_TouchID ScriptTouchDevice = 0x5C417;

    explicit InputSystem(const Clock& clock, InputSettings settings = {});
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system of the current engine; throws std::logic_error when there is none.
    static InputSystem& Current();
    static InputSystem* CurrentOrNull();

    InputSettings settings;
    Gestures gestures;

    void HandleEvent(const SDL_Event& event);
    // Size of the window in mouse units; fingers report fractions of it.
    // Window resize events keep it current.
    void SetWindowSize(glm::ivec2 size);
    glm::ivec2 WindowSize() const { return windowSize; }

    void BeginFrame() override;
    void BeforeFrameTick() override;
    void EndFrame() override;

    // --- Keyboard: held, went down this frame, went up this frame ----------
    // By physical key, by the layout's key, or by name ("LeftShift", KeyNames.h).
    bool GetKey(SDL_Scancode key) const { return keyboard.Key(key).held; }
    bool GetKeyDown(SDL_Scancode key) const { return keyboard.Key(key).down; }
    bool GetKeyUp(SDL_Scancode key) const { return keyboard.Key(key).up; }
    bool GetKey(SDL_Keycode key) const { return keyboard.Key(key).held; }
    bool GetKeyDown(SDL_Keycode key) const { return keyboard.Key(key).down; }
    bool GetKeyUp(SDL_Keycode key) const { return keyboard.Key(key).up; }
    // An unknown name reads as never pressed (and is logged once).
    bool GetKey(std::string_view name) const { return Named(name).held; }
    bool GetKeyDown(std::string_view name) const { return Named(name).down; }
    bool GetKeyUp(std::string_view name) const { return Named(name).up; }

    // --- Mouse: buttons SDL_BUTTON_LEFT (1) .. SDL_BUTTON_X2 (5) ------------
    glm::vec2 MousePosition() const { return mouse.Position(); }
    glm::vec2 MouseDelta() const { return mouse.Delta(); }
    glm::vec2 MouseWheel() const { return mouse.Wheel(); }
    bool GetMouseButton(int button) const { return mouse.Button(button).held; }
    bool GetMouseButtonDown(int button) const { return mouse.Button(button).down; }
    bool GetMouseButtonUp(int button) const { return mouse.Button(button).up; }

    // --- Fingers ------------------------------------------------------------
    int TouchCount() const { return touches.Count(); }
    // A default Touch for an index out of range.
    Touch GetTouch(int index) const { return touches.Get(index); }

    // --- Game controllers (any pad) ------------------------------------------
    bool GetGamepadButton(SDL_GameControllerButton b) const { return gamepads.Button(b).held; }
    bool GetGamepadButtonDown(SDL_GameControllerButton b) const { return gamepads.Button(b).down; }
    bool GetGamepadButtonUp(SDL_GameControllerButton b) const { return gamepads.Button(b).up; }
    // The furthest-pushed left stick after the dead zone, y forward.
    glm::vec2 GamepadStick() const { return gamepads.LeftStick(settings.stickDeadZone); }
    const Gamepads& Pads() const { return gamepads; }

    // --- Axes (Axes.h): "Horizontal", "Vertical"; other names read 0 ---------
    float GetAxis(std::string_view name) const;
    // Without the keyboard easing: -1, 0 or 1 from keys, mixed with the stick.
    float GetAxisRaw(std::string_view name) const;
    void SetAxisOverride(std::string_view name, float value) { axes.SetOverride(name, value); }
    void ClearAxisOverride(std::string_view name) { axes.ClearOverride(name); }
    void ClearAxisOverrides() { axes.ClearOverrides(); }

    // --- Script input (InputInjection.cpp) -----------------------------------
    // False (and nothing happens) for an unknown key name.
    bool InjectKeyDown(std::string_view name);
    bool InjectKeyUp(std::string_view name);
    // A finger (by its SDL finger id) or the left mouse button, at window pixels.
    void InjectPointerDown(glm::vec2 position, PointerKind kind = PointerKind::Finger, int finger = 0);
    void InjectPointerMove(glm::vec2 position, PointerKind kind = PointerKind::Finger, int finger = 0);
    void InjectPointerUp(glm::vec2 position, PointerKind kind = PointerKind::Finger, int finger = 0);
    void InjectWheel(glm::vec2 amount);

private:
    // The frame that input arriving now counts for.
    int64_t CollectingFrame() const;
    // Clears the last frame's edges once the next frame has begun.
    void Sync();
    const ButtonState& Named(std::string_view name) const;
    glm::vec2 KeyTarget() const;
    glm::vec2 FingerPosition(const SDL_TouchFingerEvent& f) const;
    glm::vec2 FingerScale(Uint32 windowId) const;
    void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void ReleaseHeld();
    bool InjectKey(std::string_view name, bool down);
    void InjectMouseMove(glm::vec2 position);

    const Clock& clock;
    Keyboard keyboard;
    Mouse mouse;
    Touches touches;
    Gamepads gamepads;
    Axes axes;
    glm::ivec2 windowSize{0, 0};
    int64_t closedFrame = 0;
    int64_t stateFrame = 1;
    mutable std::set<std::string, std::less<>> warnedNames;
};

}  // namespace engine
