/*
 * Keeps callbacks grouped by event kind and runs the matching group for each pointer event the
 * node receives.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

SW_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::AddListener(EventTriggerType kind, Callback callback) {
    auto it =
        std::find_if(triggers.begin(), triggers.end(), [kind](const Entry& e) { return e.eventID == kind; });
    if (it == triggers.end()) {
        triggers.push_back({kind, {}});
        // The push_back may reallocate the vector and invalidate iterators, so the new entry is
        // looked up afresh.
        it = triggers.end() - 1;
    }
    it->callbacks.push_back(std::move(callback));
}

void EventTrigger::RemoveAllListeners(EventTriggerType kind) {
    std::erase_if(triggers, [kind](const Entry& e) { return e.eventID == kind; });
}

void EventTrigger::Run(EventTriggerType kind, PointerEventData& data) {
    // By index: a callback may add listeners meanwhile; those run from the next event on.
    const size_t entries = triggers.size();
    for (size_t i = 0; i < entries && i < triggers.size(); ++i) {
        if (triggers[i].eventID != kind) continue;
        const size_t count = triggers[i].callbacks.size();
        // Both bounds are tested again before each call, because a callback may remove listeners
        // and shrink either list.
        for (size_t k = 0; k < count && i < triggers.size() && k < triggers[i].callbacks.size(); ++k) {
            // Runs a copy, since a callback that changes the lists could move or destroy the
            // stored function during its own call.
            Callback call = triggers[i].callbacks[k];
            call(data);
        }
    }
}

}  // namespace engine::ui
