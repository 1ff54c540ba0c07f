#pragma once
// The pointers the UI reads each frame: the mouse (as one finger, by its left
// button) and every finger on the screen, in screen pixels with the origin at
// the top-left. ReadPointers takes them from the input system, scripted input
// included, since that arrives through the same path.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class InputSystem;
}

namespace engine::ui {

struct PointerSample {
    static constexpr int MouseId = -1;

    int id = MouseId;  // -1 the mouse, otherwise the finger's id
    glm::vec2 position{0.0f};
    bool held = false;      // down at the end of this frame
    bool pressed = false;   // went down in this frame
    bool released = false;  // went up in this frame
    bool IsMouse() const { return id == MouseId; }
};

struct PointerFrame {
    std::vector<PointerSample> pointers;
    glm::vec2 scroll{0.0f};  // wheel notches of the mouse in this frame
};

// Fills the frame (emptied first) with this frame's pointers.
using PointerSource = std::function<void(PointerFrame&)>;

// From the input system, scaled from window to screen (drawable) pixels. The
// mouse is left out while fingers are on the screen: platforms make mouse
// events up from touches, which would report every touch twice.
void ReadPointers(const InputSystem& input, glm::vec2 screenPixels, PointerFrame& out);

}  // namespace engine::ui
