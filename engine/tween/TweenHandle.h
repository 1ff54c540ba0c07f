#pragma once
// Handles to tweens and sequences. A handle is a small value that may outlive
// its animation: once the animation is killed or released every query reads
// false or 0 and every call does nothing. Setters return the handle, so
// options chain: Tweens::LocalMoveY(node, -1100, 0.5f).SetEase(Ease::OutQuint).
//
// Options of a tween nested in a sequence: its delay, loops, ease and
// callbacks apply inside the sequence; its update type and id do not (the
// sequence's apply), and pausing it does nothing.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Playable.h"

namespace engine {

class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(detail::Playable* playable) : ref(playable) {}

    // Not killed and not released (a completed tween kept with SetAutoRelease(false) is active).
    bool IsActive() const;
    // Active, not paused and not complete (waiting in its delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one step or of all steps; infinite when looping forever. Delay excluded.
    double Duration(bool includeLoops = true) const;
    // Seconds since the start of the delay.
    double Elapsed() const;
    int64_t CompletedLoops() const;

    void Pause() const;
    void Resume() const;
    // From the start values again, delay included; keeps working on a
    // completed tween that is not auto-released.
    void Restart() const;
    // Jumps to the end value and fires the completion.
    void Complete() const;
    // Stops it; with complete it first jumps to the end and fires the completion.
    void Kill(bool complete = false) const;

    detail::Playable* Get() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenRef& other) const { return ref == other.ref; }

protected:
    Handle<detail::Playable> ref;
};

template <class Self>
class TweenOptions : public TweenRef {
public:
    using TweenRef::TweenRef;

    // count -1 repeats forever; 0 and 1 both play once.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        return With([&](detail::Playable& p) {
            p.loops = count < 0 ? -1 : count;
            p.loopType = type;
        });
    }
    Self SetDelay(float seconds) const {
        return With([&](detail::Playable& p) { p.delay = seconds > 0.0f ? seconds : 0.0f; });
    }
    Self SetEase(Ease ease) const {
        return With([&](detail::Playable& p) { p.ease = ease; });
    }
    Self SetUpdate(UpdateType type) const {
        return With([&](detail::Playable& p) { p.updateType = type; });
    }
    Self SetId(std::string id) const {
        return With([&](detail::Playable& p) { p.id = std::move(id); });
    }
    // On (the default) a completed animation is released; off keeps it for Restart.
    Self SetAutoRelease(bool release) const {
        return With([&](detail::Playable& p) { p.autoRelease = release; });
    }
    // Stops the animation silently, without callbacks, once this object is gone.
    Self SetLink(const Object* target) const {
        return With([&](detail::Playable& p) {
            if (target) p.links.emplace_back(target);
        });
    }
    // After every update that moved it.
    Self OnUpdate(std::function<void()> call) const {
        return With([&](detail::Playable& p) { p.onUpdate = std::move(call); });
    }
    // After each loop, the last one included, with the value on that loop's end.
    Self OnStepComplete(std::function<void()> call) const {
        return With([&](detail::Playable& p) { p.onStepComplete = std::move(call); });
    }
    Self OnComplete(std::function<void()> call) const {
        return With([&](detail::Playable& p) { p.onComplete = std::move(call); });
    }

protected:
    template <class Change>
    Self With(Change change) const {
        if (detail::Playable* p = Get()) change(*p);
        return static_cast<const Self&>(*this);
    }
};

class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;
    // Starts from this value instead of the current one. Vectors take a
    // single number for every component, rotations Euler angles; any other
    // type than the animated one is ignored with a warning, as is a From after the start.
    Tween From(const TweenValue& value) const;
};

class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;

    // The item must be new (not started, not in a sequence); the sequence must
    // not have started. Otherwise the call is ignored with a warning.
    // After everything so far.
    Sequence Append(const TweenRef& item) const;
    // Together with the item appended last, starting when it starts.
    Sequence Join(const TweenRef& item) const;
    // At a time (seconds) from the start of the sequence; does not move the append point.
    Sequence Insert(float at, const TweenRef& item) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> call) const;
    Sequence InsertCallback(float at, std::function<void()> call) const;
};

}  // namespace engine
