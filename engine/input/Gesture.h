#pragma once
// What the gesture facility reports for the first finger in one frame.
#include <glm/glm.hpp>

namespace engine {

enum class GestureType {
    TouchStart,  // the frame the finger went down
    TouchDown,   // every following frame while it stays down
    TouchUp,     // the frame it lifted; `ending` says whether it was a tap or a swipe
};

enum class GestureEnding {
    None,   // not lifted yet, or lifted after a drag or a long press
    Tap,    // short and hardly moved
    Swipe,  // long and fast
};

struct Gesture {
    // The pointer the gesture follows: a fingerId (Touch.h), or MousePointer.
    static constexpr int MousePointer = -1;

    GestureType type = GestureType::TouchStart;
    GestureEnding ending = GestureEnding::None;
    int pointer = 0;
    glm::vec2 position{0.0f};  // window pixels, origin at the top left
    // Since the previous frame's report; at TouchStart, since the finger went down.
    glm::vec2 deltaPosition{0.0f};
    glm::vec2 startPosition{0.0f};
    // Seconds of real time since the finger went down.
    float actionTime = 0.0f;

    bool IsTap() const { return ending == GestureEnding::Tap; }
    bool IsSwipe() const { return ending == GestureEnding::Swipe; }
    // From the start to the lift (or to now).
    glm::vec2 SwipeVector() const { return position - startPosition; }
};

}  // namespace engine
