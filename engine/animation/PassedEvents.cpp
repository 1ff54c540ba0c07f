#include "engine/animation/PassedEvents.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// Beyond this passes are not counted exactly and no longer fit the loop counter.
constexpr double MaxPass = 1e15;

}  // namespace

void CollectPassedEvents(const std::vector<AnimationEvent>& events, float length, bool loop,
                         const PlaybackStep& step, int source, std::vector<PassedEvent>& out) {
    const double span = step.to - step.from;
    if (!(span > 0.0) || !std::isfinite(span) || length <= 0.0f) return;
    auto passes = [&](double at) { return at > step.from || (step.includeFrom && at == step.from); };
    for (const AnimationEvent& e : events) {
        const double at = static_cast<double>(e.time) / static_cast<double>(length);
        // A non-looping clip plays once; its events sit in the first pass only.
        double first = loop ? std::max(0.0, std::ceil(step.from - at)) : 0.0;
        // The previous step has had the one exactly at its end.
        if (loop && at + first == step.from && !step.includeFrom) first += 1.0;
        const double last = loop ? std::min(std::floor(step.to - at), MaxPass) : 0.0;
        // False once the rest of the step is past.
        auto visit = [&](double k) {
            const double x = at + k;
            if (x > step.to) return false;
            if (!passes(x)) return true;
            out.push_back({(x - step.from) / span, source, static_cast<int64_t>(k), e.handler});
            return true;
        };
        if (!(first <= last)) continue;
        if (last - first <= 2.0) {
            for (double k = first; k <= last && visit(k); k += 1.0) {
            }
        } else {
            // A step over many whole passes (a huge speed, a long frame) fires the event for its
            // first pass, once for all the whole passes in between, and for its last pass, so one
            // step costs the same however far it goes.
            (void)(visit(first) && visit(first + 1.0) && visit(last));
        }
    }
}

void SortPassedEvents(std::vector<PassedEvent>& events) {
    std::stable_sort(events.begin(), events.end(), [](const PassedEvent& a, const PassedEvent& b) {
        return std::tie(a.fraction, a.source, a.loop) < std::tie(b.fraction, b.source, b.loop);
    });
}

}  // namespace engine
