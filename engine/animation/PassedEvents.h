#pragma once
// Which events one playback step passes. Times are normalised (1.0 = one pass
// of the clip) and counted across loops, so a step from 0.9 to 2.1 of a
// looping clip passes each event two or three times; the results carry where
// in the step each one fell, so events of several clips and loops can be put
// into one order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

struct PassedEvent {
    double fraction = 0.0;  // 0 = start of the step, 1 = its end
    int source = 0;         // ties at one moment: lower sources first
    int64_t loop = 0;       // ties within a source: the end of a pass before the start of the next
    std::string handler;
};

struct PlaybackStep {
    double from = 0.0;
    double to = 0.0;
    // Playback has just started: an event exactly at `from` counts as passed
    // (otherwise the previous step, which ended there, has had it).
    bool includeFrom = false;
};

// events sorted by time, as clips and animators keep them.
void CollectPassedEvents(const std::vector<AnimationEvent>& events, float length, bool loop,
                         const PlaybackStep& step, int source, std::vector<PassedEvent>& out);
// Stable: events of one clip at one moment keep their order.
void SortPassedEvents(std::vector<PassedEvent>& events);

}  // namespace engine
