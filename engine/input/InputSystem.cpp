/*
 * Turns SDL events into per-frame input state and answers queries on it. HandleEvent passes each
 * event to the keyboard, mouse, touches, gamepads or gestures, after Sync has dropped the edges of
 * the previous frame. BeforeFrameTick then eases the keyboard axes and settles the frame's
 * gesture, and EndFrame closes the frame so that later events count toward the next one.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL_video.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace engine {
namespace {
// Named returns a reference, so its answer for an unknown name must outlive the call.
const ButtonState NeverPressed{};
}

InputSystem::InputSystem(const Clock& c, InputSettings s) : settings(s), clock(c) {}

InputSystem& InputSystem::Current() {
    return Engine::Current().Get<InputSystem>();
}

InputSystem* InputSystem::CurrentOrNull() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->Find<InputSystem>() : nullptr;
}

// The frame that input arriving now belongs to. With closedFrame 7 and the clock still at 7, the
// answer is 8; once the clock reaches 8 it is still 8, so presses that came between the two frames
// are not cleared before frame 8 has seen them.
int64_t InputSystem::CollectingFrame() const {
    const int64_t frame = clock.FrameCount();
    return frame > closedFrame ? frame : frame + 1;
}

// Must run before any state changes: clearing after an event was applied would wipe that event's
// own edge. Further calls for the same frame do nothing.
void InputSystem::Sync() {
    const int64_t frame = CollectingFrame();
    if (frame == stateFrame) return;
    stateFrame = frame;
    keyboard.ClearEdges();
    mouse.RollOver();
    touches.RollOver();
    gamepads.ClearEdges();
}

void InputSystem::BeginFrame() {
    Sync();
}

// Syncs again because a frame may have had no events, and old edges must still go. The axes and
// gestures are then worked out from all input collected so far.
void InputSystem::BeforeFrameTick() {
    Sync();
    axes.Step(KeyTarget(), clock.UnscaledDeltaTime(), settings.axes);
    gestures.Evaluate(clock.RealTime());
}

void InputSystem::EndFrame() {
    closedFrame = clock.FrameCount();
}

void InputSystem::SetWindowSize(glm::ivec2 size) {
    windowSize = size;
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    Sync();
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) keyboard.Press(e.key.keysym.scancode, e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            keyboard.Release(e.key.keysym.scancode, e.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION: {
            const glm::vec2 p(e.motion.x, e.motion.y);
            mouse.MoveTo(p);
            // Mouse events that SDL makes up from fingers would report every touch twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID) gestures.PointerMove(Gesture::MousePointer, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p(e.button.x, e.button.y);
            // The click carries its own position, so the mouse is at the right spot even if no
            // motion event came first.
            mouse.MoveTo(p);
            down ? mouse.Press(e.button.button) : mouse.Release(e.button.button);
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                if (down) {
                    gestures.PointerDown(Gesture::MousePointer, p, clock.RealTime());
                } else {
                    gestures.PointerUp(Gesture::MousePointer, p, clock.RealTime());
                }
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            glm::vec2 amount(e.wheel.preciseX, e.wheel.preciseY);
            // SDL reports a flipped wheel with its signs reversed; negating restores the usual
            // direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            mouse.Scroll(amount);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger, e.type);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the other controller events it is the joystick
            // instance id.
            gamepads.Added(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads.Removed(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepads.SetButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            gamepads.SetAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) windowSize = {e.window.data1, e.window.data2};
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseHeld();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseHeld();
            break;
        default:
            break;
    }
}

void InputSystem::ReleaseHeld() {
    // Lifts that happen while we are away never arrive; a stuck first finger
    // would block every later gesture.
    keyboard.ReleaseAll();
    // Each dropped touch ends as an ordinary lift at its last position.
    for (const Touch& t : touches.ReleaseAll())
        gestures.PointerUp(t.fingerId, t.position, clock.RealTime());
}

// SDL gives finger positions as fractions of the window, so 0.5 across an 800 pixel window is 400.
// Injected touches carry window id 0 and were divided by FingerScale(0), so the same windowSize
// turns them back into the pixels the script asked for.
glm::vec2 InputSystem::FingerScale(Uint32 windowId) const {
    if (windowId != 0) {
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w > 0 && h > 0) return {w, h};
        }
    }
    // An unknown size leaves fingers as fractions rather than collapsing them to 0.
    if (windowSize.x > 0 && windowSize.y > 0) return windowSize;
    return glm::vec2(1.0f);
}

glm::vec2 InputSystem::FingerPosition(const SDL_TouchFingerEvent& f) const {
    return glm::vec2(f.x, f.y) * FingerScale(f.windowID);
}

void InputSystem::HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // Fingers that SDL makes up from the mouse: the mouse is a pointer of its own.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const glm::vec2 p = FingerPosition(f);
    if (type == SDL_FINGERDOWN) {
        // Down runs first and yields the id under which gestures follow this finger; moves and
        // lifts that yield no id are not passed on.
        gestures.PointerDown(touches.Down(f.touchId, f.fingerId, p, f.pressure), p, clock.RealTime());
    } else if (type == SDL_FINGERMOTION) {
        if (auto id = touches.Move(f.touchId, f.fingerId, p, f.pressure)) gestures.PointerMove(*id, p);
    } else if (auto id = touches.Up(f.touchId, f.fingerId, p)) {
        gestures.PointerUp(*id, p, clock.RealTime());
    }
}

const ButtonState& InputSystem::Named(std::string_view name) const {
    const SDL_Scancode sc = ScancodeFromName(name);
    if (sc != SDL_SCANCODE_UNKNOWN) return keyboard.Key(sc);
    // The set remembers names already reported, so a query repeated every frame warns once.
    if (warnedNames.insert(std::string(name)).second) {
        Log::Warning("Unknown key name \"" + std::string(name) + "\"");
    }
    return NeverPressed;
}

// Two keys for one direction count once: D with Right gives 1, and adding A brings it back to 0.
glm::vec2 InputSystem::KeyTarget() const {
    auto either = [this](SDL_Scancode a, SDL_Scancode b) {
        return keyboard.Key(a).held || keyboard.Key(b).held ? 1.0f : 0.0f;
    };
    return {either(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - either(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
            either(SDL_SCANCODE_W, SDL_SCANCODE_UP) - either(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)};
}

// An override wins even for names that are no axis; other unknown names read 0. With the keyboard
// at 0.4 and the stick at -0.7 the result is -0.7.
float InputSystem::GetAxis(std::string_view name) const {
    if (auto o = axes.Override(name)) return *o;
    if (name == Axes::Horizontal) return MixAxis(axes.Keyboard().x, GamepadStick().x);
    if (name == Axes::Vertical) return MixAxis(axes.Keyboard().y, GamepadStick().y);
    return 0.0f;
}

// Takes the key target without easing: D reads 1 at once, where GetAxis at sensitivity 3 has
// climbed to about 0.05 after a 1/60 second step.
float InputSystem::GetAxisRaw(std::string_view name) const {
    if (auto o = axes.Override(name)) return *o;
    if (name == Axes::Horizontal) return MixAxis(KeyTarget().x, GamepadStick().x);
    if (name == Axes::Vertical) return MixAxis(KeyTarget().y, GamepadStick().y);
    return 0.0f;
}

}  // namespace engine
