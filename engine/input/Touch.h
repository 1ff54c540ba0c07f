#pragma once
// One finger on the screen as components read it.
#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // down and still
    Ended,       // lifted this frame (listed for this one frame)
};

struct Touch {
    // Small and stable while the finger stays down: the lowest number not in use.
    int fingerId = 0;
    glm::vec2 position{0.0f};       // window pixels, origin at the top left
    glm::vec2 deltaPosition{0.0f};  // since the previous frame (since going down, in its first frame)
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1.0f;
};

}  // namespace engine
