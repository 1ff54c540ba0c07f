/*
 * Turns pointer events into at most one gesture report per Evaluate call. PointerDown opens a
 * session, moves and the lift update it, and Evaluate reports the front session through `current`
 * and gestureReported. A lifted session stays queued until its TouchUp is reported, so a new touch
 * can wait behind it.
 */
#include "engine/input/Gestures.h"

#include <algorithm>

namespace engine {

Gestures::Session* Gestures::Held(int pointer) {
    for (Session& s : sessions) {
        if (s.pointer == pointer && !s.lifted) return &s;
    }
    return nullptr;
}

void Gestures::PointerDown(int pointer, glm::vec2 position, double time) {
    if (Held(pointer)) return;
    // Only the first finger: while any reported touch is still down, others are not.
    if (std::any_of(sessions.begin(), sessions.end(), [](const Session& s) { return !s.lifted; })) return;
    if (settings.ignoreTouchesOverUi && overUi && overUi(position)) return;
    sessions.push_back({pointer, position, position, position, time, time, 0.0f, false, false});
}

void Gestures::PointerMove(int pointer, glm::vec2 position) {
    Session* s = Held(pointer);
    if (!s) return;
    s->position = position;
    // Keeps the maximum, so a finger that strays 50 pixels and returns still counts as having
    // moved 50.
    s->furthest = std::max(s->furthest, glm::distance(position, s->start));
}

void Gestures::PointerUp(int pointer, glm::vec2 position, double time) {
    Session* s = Held(pointer);
    if (!s) return;
    // Must run before `lifted` is set, because PointerMove only finds sessions that are still
    // held.
    PointerMove(pointer, position);
    s->lifted = true;
    s->endTime = time;
}

GestureEnding Gestures::Classify(const Session& s) const {
    const float duration = static_cast<float>(s.endTime - s.startTime);
    if (duration <= settings.tapMaxSeconds && s.furthest <= settings.tapMaxDistance)
        return GestureEnding::Tap;
    // Straight line from start to lift, unlike `furthest`: 300 pixels in 0.5 seconds is a speed of
    // 600.
    const float distance = glm::distance(s.position, s.start);
    // A touch that starts and ends within one frame has no measurable duration: it was fast.
    const bool fast = duration <= 0.0f || distance / duration >= settings.swipeMinSpeed;
    if (distance >= settings.swipeMinDistance && fast) return GestureEnding::Swipe;
    return GestureEnding::None;
}

void Gestures::Evaluate(double now) {
    hasCurrent = false;
    if (sessions.empty()) return;
    Session& s = sessions.front();
    current = Gesture{};
    current.pointer = s.pointer;
    current.position = s.position;
    current.startPosition = s.start;
    current.deltaPosition = s.position - s.reported;
    current.actionTime = static_cast<float>((s.lifted ? s.endTime : now) - s.startTime);
    s.reported = s.position;
    hasCurrent = true;
    // A touch that began and ended between two calls still reports TouchStart now and TouchUp on
    // the next call.
    if (!s.started) {
        current.type = GestureType::TouchStart;
        s.started = true;
    } else if (s.lifted) {
        current.type = GestureType::TouchUp;
        current.ending = Classify(s);
        // `s` is dangling after this; the report below uses only the copy in `current`.
        sessions.pop_front();
    } else {
        current.type = GestureType::TouchDown;
    }
    gestureReported.Invoke(current);
}

}  // namespace engine
