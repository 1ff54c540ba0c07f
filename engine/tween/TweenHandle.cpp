/*
 * Forwards calls on handles to the playable behind them. Each call looks the playable up anew
 * through Get, so a handle may outlive its tween: queries then give false or 0 and controls do
 * nothing. The sequence builders work out a start time and leave adoption and checks to
 * SequencePlayable, which refuses items once the sequence has started.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/SequencePlayable.h"

namespace engine {

detail::Playable* TweenRef::Get() const {
    detail::Playable* p = ref.Get();
    // A killed playable may exist until its system deletes it; handles treat it as gone at once.
    return p && !p->killed ? p : nullptr;
}

bool TweenRef::IsActive() const {
    return Get() != nullptr;
}

bool TweenRef::IsPlaying() const {
    const detail::Playable* p = Get();
    // Also true while the delay is running.
    return p && !p->paused && !p->Completed();
}

bool TweenRef::IsComplete() const {
    const detail::Playable* p = Get();
    return p && p->Completed();
}

double TweenRef::Duration(bool includeLoops) const {
    const detail::Playable* p = Get();
    if (!p) return 0.0;
    // Neither value includes the delay: a 2 second step with loops = 3 gives 2 or 6, and endless
    // loops give infinity.
    return includeLoops ? p->PlayDuration() : p->StepDuration();
}

double TweenRef::Elapsed() const {
    const detail::Playable* p = Get();
    return p ? p->Time() : 0.0;
}

int64_t TweenRef::CompletedLoops() const {
    const detail::Playable* p = Get();
    return p ? p->CompletedSteps() : 0;
}

void TweenRef::Pause() const {
    if (detail::Playable* p = Get()) p->paused = true;
}

void TweenRef::Resume() const {
    if (detail::Playable* p = Get()) p->paused = false;
}

void TweenRef::Restart() const {
    detail::Playable* p = Get();
    if (!p) return;
    // Nothing happens for a tween released on completion, since Get no longer returns it;
    // replaying needs autoRelease off.
    p->Rewind();
    p->paused = false;
}

void TweenRef::Complete() const {
    if (detail::Playable* p = Get()) p->Complete();
}

void TweenRef::Kill(bool complete) const {
    detail::Playable* p = Get();
    if (!p) return;
    // Must come before the kill, because a killed playable ignores Complete and its callbacks
    // would be lost.
    if (complete) p->Complete();
    p->killed = true;
}

Tween Tween::From(const TweenValue& value) const {
    return With([&](detail::Playable& p) {
        // Once started, the start values are already captured, so SetFrom is not even tried.
        if (p.Started() || !p.SetFrom(value))
            Log::Warning("tween: From ignored (started, or another value type)");
    });
}

namespace {

detail::SequencePlayable* AsSequence(detail::Playable* p) {
    // Unchecked cast: the playable must really be a sequence.
    return static_cast<detail::SequencePlayable*>(p);
}

}  // namespace

Sequence Sequence::Append(const TweenRef& item) const {
    return With([&](detail::Playable& p) {
        detail::SequencePlayable& s = *AsSequence(&p);
        detail::Playable* child = item.Get();
        // Read before Insert lengthens the sequence. StepDuration also sees later changes to
        // items: if an added 1 second tween was then set to 3 loops, the next one starts at 3,
        // while Length() still says 1.
        const double at = s.StepDuration();
        if (!child || !s.CanAdd()) {
            if (!child) Log::Warning("tween sequence: Append of a gone tween ignored");
            return;
        }
        // Remembered only on success, so a refused item does not shift where Join places the next
        // one.
        if (s.Insert(at, *child)) s.SetLastAppendAt(at);
    });
}

Sequence Sequence::Join(const TweenRef& item) const {
    return With([&](detail::Playable& p) {
        detail::Playable* child = item.Get();
        if (!child) {
            Log::Warning("tween sequence: Join of a gone tween ignored");
            return;
        }
        detail::SequencePlayable& s = *AsSequence(&p);
        // Join leaves LastAppendAt alone, so several joined items share one start; before any
        // Append that is 0.
        s.Insert(s.LastAppendAt(), *child);
    });
}

Sequence Sequence::Insert(float at, const TweenRef& item) const {
    return With([&](detail::Playable& p) {
        detail::Playable* child = item.Get();
        if (!child) {
            Log::Warning("tween sequence: Insert of a gone tween ignored");
            return;
        }
        AsSequence(&p)->Insert(at, *child);
    });
}

Sequence Sequence::AppendInterval(float seconds) const {
    return With([&](detail::Playable& p) {
        detail::SequencePlayable& s = *AsSequence(&p);
        // A gap is just extra length without an item: after 2 seconds of content, an interval of
        // 0.5 makes the next Append start at 2.5.
        if (s.CanAdd() && seconds > 0.0f) s.ExtendTo(s.StepDuration() + seconds);
    });
}

Sequence Sequence::AppendCallback(std::function<void()> call) const {
    return With([&](detail::Playable& p) {
        detail::SequencePlayable& s = *AsSequence(&p);
        // LastAppendAt is unchanged, so a Join after this still starts with the last appended
        // tween, not with the callback.
        s.InsertCallback(s.StepDuration(), std::move(call));
    });
}

Sequence Sequence::InsertCallback(float at, std::function<void()> call) const {
    return With([&](detail::Playable& p) { AsSequence(&p)->InsertCallback(at, std::move(call)); });
}

}  // namespace engine
