// Script input: each call builds the SDL event a device would send and hands
// it to HandleEvent, so scripted and real input cannot drift apart.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"

namespace engine {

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
    const glm::vec2 from = mouse.Position();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(std::lround(position.x));
    e.motion.y = static_cast<Sint32>(std::lround(position.y));
    e.motion.xrel = e.motion.x - static_cast<Sint32>(std::lround(from.x));
    e.motion.yrel = e.motion.y - static_cast<Sint32>(std::lround(from.y));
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
    e.button.x = static_cast<Sint32>(std::lround(position.x));
    e.button.y = static_cast<Sint32>(std::lround(position.y));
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
    if (kind == PointerKind::Mouse) {
        // A real mouse reaches the spot before it clicks.
        if (position != mouse.Position()) InjectMouseMove(position);
        HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, position));
        return;
    }
    HandleEvent(FingerEvent(SDL_FINGERDOWN, position, FingerScale(0), finger));
}

void InputSystem::InjectPointerMove(glm::vec2 position, PointerKind kind, int finger) {
    if (kind == PointerKind::Mouse) {
        InjectMouseMove(position);
        return;
    }
    HandleEvent(FingerEvent(SDL_FINGERMOTION, position, FingerScale(0), finger));
}

void InputSystem::InjectPointerUp(glm::vec2 position, PointerKind kind, int finger) {
    if (kind == PointerKind::Mouse) {
        if (position != mouse.Position()) InjectMouseMove(position);
        HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, position));
        return;
    }
    HandleEvent(FingerEvent(SDL_FINGERUP, position, FingerScale(0), finger));
}

void InputSystem::InjectWheel(glm::vec2 amount) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseX = amount.x;
    e.wheel.preciseY = amount.y;
    e.wheel.x = static_cast<Sint32>(amount.x);
    e.wheel.y = static_cast<Sint32>(amount.y);
    HandleEvent(e);
}

}  // namespace engine
