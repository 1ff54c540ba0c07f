#include "engine/animation/PassedEvents.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

void CollectPassedEvents(const std::vector<AnimationEvent>& events, float length, bool loop,
                         const PlaybackStep& step, int source, std::vector<PassedEvent>& out) {
    const double span = step.to - step.from;
    if (span <= 0.0 || length <= 0.0f) return;
    auto passes = [&](double at) { return at > step.from || (step.includeFrom && at == step.from); };
    for (const AnimationEvent& e : events) {
        const double at = static_cast<double>(e.time) / static_cast<double>(length);
        // A non-looping clip plays once; its events sit in the first pass only.
        int64_t first = loop ? std::max<int64_t>(0, static_cast<int64_t>(std::ceil(step.from - at))) : 0;
        int64_t last = loop ? static_cast<int64_t>(std::floor(step.to - at)) : 0;
        for (int64_t k = first; k <= last; ++k) {
            const double x = at + static_cast<double>(k);
            if (x > step.to) break;
            if (!passes(x)) continue;
            const double fraction = (x - step.from) / span;
            if (fraction > step.untilFraction) break;
            out.push_back({fraction, source, k, e.handler});
        }
    }
}

void SortPassedEvents(std::vector<PassedEvent>& events) {
    std::stable_sort(events.begin(), events.end(), [](const PassedEvent& a, const PassedEvent& b) {
        return std::tie(a.fraction, a.source, a.loop) < std::tie(b.fraction, b.source, b.loop);
    });
}

}  // namespace engine
