/*
 * Accumulates mouse input between calls of RollOver and keeps each button one place below its
 * number, ignoring numbers out of range.
 */
#include "engine/input/Mouse.h"

namespace engine {
namespace {
const ButtonState NeverPressed{};

bool Valid(int button) {
    return button >= 1 && button <= Mouse::ButtonCount;
}
}  // namespace

void Mouse::MoveTo(glm::vec2 p) {
    position = p;
}

void Mouse::Press(int button) {
    if (Valid(button)) buttons[button - 1].Press();
}

void Mouse::Release(int button) {
    if (Valid(button)) buttons[button - 1].Release();
}

void Mouse::Scroll(glm::vec2 amount) {
    wheel += amount;
}

void Mouse::RollOver() {
    // Delta is measured from here: moving from x 100 to 130 and back to 110 reads 10.
    framePosition = position;
    wheel = glm::vec2(0.0f);
    for (ButtonState& b : buttons)
        b.ClearEdges();
}

const ButtonState& Mouse::Button(int button) const {
    return Valid(button) ? buttons[button - 1] : NeverPressed;
}

}  // namespace engine
