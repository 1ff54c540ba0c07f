/*
 * Keeps two independent tables of button states, an array by scancode and a map by keycode, and
 * applies presses, releases and clearing to both. An invalid code skips just its own table, so the
 * other still records the key.
 */
#include "engine/input/Keyboard.h"

namespace engine {
namespace {
const ButtonState NeverPressed{};

bool Valid(SDL_Scancode scancode) {
    return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES;
}
}  // namespace

void Keyboard::Press(SDL_Scancode scancode, SDL_Keycode keycode) {
    if (Valid(scancode)) byScancode[scancode].Press();
    if (keycode != SDLK_UNKNOWN) byKeycode[keycode].Press();
}

void Keyboard::Release(SDL_Scancode scancode, SDL_Keycode keycode) {
    if (Valid(scancode)) byScancode[scancode].Release();
    if (keycode != SDLK_UNKNOWN) byKeycode[keycode].Release();
}

void Keyboard::ReleaseAll() {
    for (ButtonState& b : byScancode)
        b.Release();
    for (auto& [key, b] : byKeycode)
        b.Release();
}

void Keyboard::ClearEdges() {
    for (ButtonState& b : byScancode)
        b.ClearEdges();
    for (auto& [key, b] : byKeycode)
        b.ClearEdges();
}

const ButtonState& Keyboard::Key(SDL_Scancode scancode) const {
    return Valid(scancode) ? byScancode[scancode] : NeverPressed;
}

const ButtonState& Keyboard::Key(SDL_Keycode keycode) const {
    // find rather than operator[]: a query must not add an entry, and an unseen key reads as the
    // shared idle state.
    auto it = byKeycode.find(keycode);
    return it == byKeycode.end() ? NeverPressed : it->second;
}

}  // namespace engine
