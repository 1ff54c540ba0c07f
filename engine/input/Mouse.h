#pragma once
// Mouse state in window coordinates, origin at the top left, y down. Buttons
// use SDL's numbering: SDL_BUTTON_LEFT (1) to SDL_BUTTON_X2 (5). On touch
// screens SDL also reports the first finger as the mouse; that moves the mouse
// here too, while the gestures follow the finger itself.
#include <array>

#include <glm/glm.hpp>

#include "engine/input/ButtonState.h"

namespace engine {

class Mouse {
public:
    static constexpr int ButtonCount = 5;

    void MoveTo(glm::vec2 position);
    void Press(int button);
    void Release(int button);
    void Scroll(glm::vec2 amount);
    // Start of a frame: edges, wheel and movement begin again.
    void RollOver();

    glm::vec2 Position() const { return position; }
    // Movement since the start of this frame.
    glm::vec2 Delta() const { return position - framePosition; }
    // Wheel turned in this frame: +y away from the user, +x to the right.
    glm::vec2 Wheel() const { return wheel; }
    const ButtonState& Button(int button) const;

private:
    glm::vec2 position{0.0f};
    glm::vec2 framePosition{0.0f};
    glm::vec2 wheel{0.0f};
    std::array<ButtonState, ButtonCount> buttons{};
};

}  // namespace engine
