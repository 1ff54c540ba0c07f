#pragma once
// Keyboard state, by physical key (scancode) and by the layout's key (keycode).
#include <array>
#include <unordered_map>

#include <SDL2/SDL_keyboard.h>

#include "engine/input/ButtonState.h"

namespace engine {

class Keyboard {
public:
    void Press(SDL_Scancode scancode, SDL_Keycode keycode);
    void Release(SDL_Scancode scancode, SDL_Keycode keycode);
    // Focus lost: keys released elsewhere would otherwise stay held for ever.
    void ReleaseAll();
    void ClearEdges();

    const ButtonState& Key(SDL_Scancode scancode) const;
    const ButtonState& Key(SDL_Keycode keycode) const;

private:
    std::array<ButtonState, SDL_NUM_SCANCODES> byScancode{};
    std::unordered_map<SDL_Keycode, ButtonState> byKeycode;
};

}  // namespace engine
