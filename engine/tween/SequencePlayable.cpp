/*
 * Drives a list of items from one cursor, the sequence time last reached. Insert takes ownership
 * of a playable from its system, and from then on MoveTo gives it its local time, the sequence
 * time minus its start. Forward moves visit items in time order and fire callbacks; backward moves
 * go in reverse and fire none of the sequence's own. Items can call back into the sequence, so
 * MoveTo checks StillMoving after each one.
 */
#include "engine/tween/SequencePlayable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine::detail {

bool SequencePlayable::CanAdd() const {
    if (killed || nested || Started()) {
        Log::Warning("tween sequence: items can only be added to a top-level sequence before it starts");
        return false;
    }
    return true;
}

void SequencePlayable::ExtendTo(double end) {
    length = std::max(length, end);
}

void SequencePlayable::AddItem(Item item) {
    // upper_bound puts the new item behind those with the same time, which keeps the order of
    // adding.
    auto pos = std::upper_bound(items.begin(), items.end(), item.at,
                                [](double at, const Item& other) { return at < other.at; });
    items.insert(pos, std::move(item));
}

bool SequencePlayable::Insert(double at, Playable& item) {
    if (!CanAdd()) return false;
    if (&item == this || item.killed || item.nested || item.Started() || !item.owner) {
        Log::Warning("tween sequence: only a new top-level tween or sequence can be added");
        return false;
    }
    std::unique_ptr<Playable> adopted = item.owner->Release(item);
    if (!adopted) return false;
    adopted->nested = true;
    adopted->owner = nullptr;
    at = std::max(0.0, at);
    // Span includes the item's delay: a one-second tween with delay 0.5 placed at 2 extends the
    // sequence to 3.5.
    ExtendTo(at + adopted->Span());
    AddItem({at, std::move(adopted), nullptr});
    return true;
}

bool SequencePlayable::InsertCallback(double at, std::function<void()> call) {
    if (!CanAdd()) return false;
    // A negative time becomes 0. At -1 the callback would equal BeforeStart and not count as
    // passed.
    at = std::max(0.0, at);
    ExtendTo(at);
    AddItem({at, nullptr, std::move(call)});
    return true;
}

double SequencePlayable::StepDuration() const {
    // Spans are read anew: an item's loops may still change while the sequence is built.
    double d = length;
    for (const Item& item : items) {
        if (item.playable) d = std::max(d, item.at + item.playable->Span());
    }
    return d;
}

bool SequencePlayable::TargetsAlive() const {
    if (!Playable::TargetsAlive()) return false;
    // One gone target stops the whole sequence: its callbacks may count on it.
    return std::all_of(items.begin(), items.end(),
                       [](const Item& item) { return !item.playable || item.playable->TargetsAlive(); });
}

bool SequencePlayable::DependsOn(const Object& target) const {
    if (Playable::DependsOn(target)) return true;
    return std::any_of(items.begin(), items.end(),
                       [&](const Item& item) { return item.playable && item.playable->DependsOn(target); });
}

void SequencePlayable::Render(float p, int64_t /*increments*/, bool playing) {
    const double d = StepDuration();
    // Back and elastic eases overshoot, so the time is clamped to the sequence. Increments are
    // unused: an incremental sequence replays like a restarting one.
    MoveTo(std::clamp(static_cast<double>(EaseValue(ease, p)) * d, 0.0, d), playing);
}

void SequencePlayable::RenderEndless(double playTime, bool playing) {
    MoveTo(playTime, playing);
}

void SequencePlayable::MoveTo(double s, bool playing) {
    const uint64_t serial = moves;
    if (s >= cursor) {
        for (Item& item : items) {
            if (item.call) {
                // The range excludes the cursor and includes s, so a callback at 1.0 fires on the
                // move from 0.9 to 1.0 and not again on the next one to 1.1.
                if (playing && item.at > cursor && item.at <= s) {
                    Fire(item.call);
                    if (!StillMoving(serial)) return;
                }
                continue;
            }
            Playable& p = *item.playable;
            // An item not yet reached is left unstarted, so that its Begin reads start values
            // after earlier items have changed them.
            if (p.killed || (!p.Started() && s < item.at)) continue;
            // With an item at 2 and s = 3.5 it gets 1.5. Times beyond its Span are clamped, so an
            // item jumped over still lands on its end.
            p.AdvanceTo(s - item.at);
            if (!StillMoving(serial)) return;
        }
        cursor = s;
        return;
    }
    // Backwards, latest first, so that the earliest item's start value is shown last.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // An item that never started has changed nothing, so there is nothing to undo.
        if (!it->playable || it->playable->killed || !it->playable->Started()) continue;
        it->playable->AdvanceTo(s - it->at);
        if (!StillMoving(serial)) return;
    }
    // Back at the start, callbacks placed at time 0 fire again on the way forward.
    cursor = s <= 0.0 ? BeforeStart : s;
}

}  // namespace engine::detail
