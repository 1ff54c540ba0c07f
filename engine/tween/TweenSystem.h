#pragma once
// TweenSystem: holds every top-level tween and sequence and advances them
// after the frame tick (engine frame step 8), each by the frame's game time or
// real time as it asks. Order within an update is the order of creation.
// Tweens created during an update (by a callback) start advancing on the next
// one; killed and released tweens are deleted only after the update, so
// callbacks may kill, complete or pause anything. Tweens nested in a sequence
// are driven by the sequence and are not held here.
//
// Main thread only.
//
// Add it to an engine with engine.AddSystem(std::make_unique<TweenSystem>());
// the Tweens functions (Tweens.h) reach it through the current engine.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/tween/Playable.h"

namespace engine {

class TweenSystem final : public FrameSystem {
public:
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system of the current engine; throws std::logic_error when there is none.
    static TweenSystem& Current();

    void AfterFrameTick() override;

    // Takes a new top-level tween or sequence.
    detail::Playable& Add(std::unique_ptr<detail::Playable> playable);
    // Gives up a top-level one so that a sequence can own it; nullptr when it is not held here.
    std::unique_ptr<detail::Playable> Release(detail::Playable& playable);

    // Every top-level tween and sequence with this id; each returns how many it touched.
    int Pause(std::string_view id);
    int Resume(std::string_view id);
    // Kill with complete first jumps to the end and fires the completion.
    int Kill(std::string_view id, bool complete = false);
    // Every top-level one that animates or is linked to target.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);

    // Top-level tweens and sequences not killed yet.
    size_t ActiveCount() const;

private:
    template <class Match, class Action>
    int ForEach(Match match, Action action);
    void Sweep();

    std::vector<std::unique_ptr<detail::Playable>> playables;
};

}  // namespace engine
