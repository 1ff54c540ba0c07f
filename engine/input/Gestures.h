#pragma once
// The touch-gesture facility: each frame at most one gesture, for the first
// finger (on desktop the left mouse button counts as a finger). A finger that
// goes down while the first one is still down is never reported; one that goes
// down after it lifted is reported once the first one's TouchUp is out, so no
// start or end is lost even when a touch begins and ends within one frame.
//
// A tap or a swipe is reported with the TouchUp, not instead of it: that
// frame's gesture is TouchUp with `ending` Tap or Swipe, so whoever follows
// TouchStart and TouchUp always sees the touch end.
//
// With ignoreTouchesOverUi set, a touch that starts where the UI's query says
// there is a control is not reported at all, and does not count as the first
// finger, so a thumb on the joystick leaves the camera drag to another finger.
#include <deque>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/input/Gesture.h"

namespace engine {

struct GestureSettings {
    bool ignoreTouchesOverUi = false;
    // A tap lifts within this time and never strays further from its start.
    float tapMaxSeconds = 0.3f;
    float tapMaxDistance = 20.0f;
    // A swipe ends at least this far from its start, at this average speed or more.
    float swipeMinDistance = 100.0f;
    float swipeMinSpeed = 500.0f;
};

class Gestures {
public:
    GestureSettings settings;

    // The UI answers whether a pixel position lies on one of its controls.
    void SetPointerOverUiQuery(std::function<bool(glm::vec2)> query) { overUi = std::move(query); }

    // This frame's gesture, or nullptr.
    const Gesture* Current() const { return hasCurrent ? &current : nullptr; }
    // Raised with each frame's gesture, when there is one.
    Event<const Gesture&> gestureReported;

private:
    friend class InputSystem;
    // Fed by the input system as pointer events arrive; time in real seconds.
    void PointerDown(int pointer, glm::vec2 position, double time);
    void PointerMove(int pointer, glm::vec2 position);
    void PointerUp(int pointer, glm::vec2 position, double time);
    // Once per frame, before the components' frame tick.
    void Evaluate(double now);

    struct Session {
        int pointer;
        glm::vec2 start;
        glm::vec2 position;
        glm::vec2 reported;
        double startTime;
        double endTime;
        float furthest;
        bool started;
        bool lifted;
    };
    Session* Held(int pointer);
    GestureEnding Classify(const Session& s) const;

    std::function<bool(glm::vec2)> overUi;
    std::deque<Session> sessions;
    Gesture current;
    bool hasCurrent = false;
};

}  // namespace engine
