/*
 * Turns the input system's touches into pointer samples, or the mouse when there are none, with
 * window positions scaled to screen pixels.
 */
#include "engine/ui/PointerInput.h"

#include <SDL2/SDL_mouse.h>

#include "engine/input/InputSystem.h"

namespace engine::ui {

void ReadPointers(const InputSystem& input, glm::vec2 screenPixels, PointerFrame& out) {
    out.pointers.clear();
    out.scroll = glm::vec2(0.0f);
    const glm::ivec2 window = input.WindowSize();
    // An 800 pixel window on a 1600 pixel drawable gives a scale of 2; a window without area falls
    // back to 1 instead of dividing by zero.
    const glm::vec2 scale = window.x > 0 && window.y > 0 ? screenPixels / glm::vec2(window) : glm::vec2(1.0f);

    const int touches = input.TouchCount();
    for (int i = 0; i < touches; ++i) {
        const Touch t = input.GetTouch(i);
        PointerSample s;
        s.id = t.fingerId;
        s.position = t.position * scale;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended;
        // A finger that has just begun is both pressed and held.
        s.held = !s.released;
        out.pointers.push_back(s);
    }
    if (touches == 0) {
        PointerSample s;
        s.id = PointerSample::MouseId;
        s.position = input.MousePosition() * scale;
        s.held = input.GetMouseButton(SDL_BUTTON_LEFT);
        s.pressed = input.GetMouseButtonDown(SDL_BUTTON_LEFT);
        s.released = input.GetMouseButtonUp(SDL_BUTTON_LEFT);
        out.pointers.push_back(s);
        out.scroll = input.MouseWheel();
    }
}

}  // namespace engine::ui
