// Script input: each call builds the SDL event a device would send and hands
// it to HandleEvent, so scripted and real input cannot drift apart.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"

namespace engine {
namespace {

// Far off any screen, yet differences of two such values still fit the events' integers.
constexpr float MaxInjected = 1e6f;

// NaN and infinities have no place on a screen; callers drop them.
bool Finite(glm::vec2 v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    Log::Warning(std::string("Injected ") + what + " dropped: not a finite position");
    return false;
}

glm::vec2 Bounded(glm::vec2 v) {
    return glm::clamp(v, glm::vec2(-MaxInjected), glm::vec2(MaxInjected));
}

Sint32 Pixel(float v) {
    return static_cast<Sint32>(std::lround(v));
}

}  // namespace

bool InputSystem::InjectKey(std::string_view name, bool down) {
    const SDL_Scancode sc = ScancodeFromName(name);
    if (sc == SDL_SCANCODE_UNKNOWN) {
        Log::Warning("Script key \"" + std::string(name) + "\" is no key");
        return false;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = KeycodeForScancode(sc);
    HandleEvent(e);
    return true;
}

bool InputSystem::InjectKeyDown(std::string_view name) {
    return InjectKey(name, true);
}
bool InputSystem::InjectKeyUp(std::string_view name) {
    return InjectKey(name, false);
}

void InputSystem::InjectMouseMove(glm::vec2 position) {
    // Both bounded: the mouse only ever holds positions that came through here or from a device.
    const glm::vec2 from = Bounded(mouse.Position());
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = Pixel(position.x);
    e.motion.y = Pixel(position.y);
    e.motion.xrel = e.motion.x - Pixel(from.x);
    e.motion.yrel = e.motion.y - Pixel(from.y);
    e.motion.state = GetMouseButton(SDL_BUTTON_LEFT) ? SDL_BUTTON_LMASK : 0;
    HandleEvent(e);
}

namespace {

SDL_Event MouseButton(Uint32 type, glm::vec2 position) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = Pixel(position.x);
    e.button.y = Pixel(position.y);
    return e;
}

SDL_Event FingerEvent(Uint32 type, glm::vec2 position, glm::vec2 scale, int finger) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = InputSystem::ScriptTouchDevice;
    e.tfinger.fingerId = finger;
    e.tfinger.x = position.x / scale.x;
    e.tfinger.y = position.y / scale.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return e;
}

}  // namespace

void InputSystem::InjectPointerDown(glm::vec2 position, PointerKind kind, int finger) {
    if (!Finite(position, "pointer down")) return;
    position = Bounded(position);
    if (kind == PointerKind::Mouse) {
        // A real mouse reaches the spot before it clicks.
        if (position != mouse.Position()) InjectMouseMove(position);
        HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, position));
        return;
    }
    HandleEvent(FingerEvent(SDL_FINGERDOWN, position, FingerScale(0), finger));
}

void InputSystem::InjectPointerMove(glm::vec2 position, PointerKind kind, int finger) {
    if (!Finite(position, "pointer move")) return;
    position = Bounded(position);
    if (kind == PointerKind::Mouse) {
        InjectMouseMove(position);
        return;
    }
    HandleEvent(FingerEvent(SDL_FINGERMOTION, position, FingerScale(0), finger));
}

void InputSystem::InjectPointerUp(glm::vec2 position, PointerKind kind, int finger) {
    if (!Finite(position, "pointer up")) return;
    position = Bounded(position);
    if (kind == PointerKind::Mouse) {
        if (position != mouse.Position()) InjectMouseMove(position);
        HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, position));
        return;
    }
    HandleEvent(FingerEvent(SDL_FINGERUP, position, FingerScale(0), finger));
}

void InputSystem::InjectWheel(glm::vec2 amount) {
    if (!Finite(amount, "wheel")) return;
    amount = Bounded(amount);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseX = amount.x;
    e.wheel.preciseY = amount.y;
    e.wheel.x = static_cast<Sint32>(amount.x);  // in range: bounded above
    e.wheel.y = static_cast<Sint32>(amount.y);
    HandleEvent(e);
}

}  // namespace engine
