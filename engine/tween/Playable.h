#pragma once
// The timing shared by tweens and sequences: delay, loops, ease, callbacks and
// the objects an animation depends on. A playable is moved to a time position
// (AdvanceTo, measured from the start of its delay); the subclass shows the
// position it lands on. Tween handles (TweenHandle.h) are the public face.
//
// Callbacks may kill, complete, rewind or pause anything, this playable
// included: after every callback the move stops if the playable was touched,
// and a playable is only deleted by its system between updates.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenSystem;

namespace detail {

class Playable : public Object {
public:
    // Crossing more steps than this in one move skips the step callbacks of the rest.
    static constexpr int64_t MaxStepCallbacksPerMove = 1000;
    // A time this close to a step end counts as the end: frame times summed as
    // floats otherwise fall just short of a duration.
    static constexpr double TimeEpsilon = 1e-5;

    // --- Settings -----------------------------------------------------------
    std::string id;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    UpdateType updateType = UpdateType::Game;
    Ease ease = Ease::Linear;
    bool autoRelease = true;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    // Objects whose end stops the animation silently.
    std::vector<Handle<const Object>> links;

    // --- State --------------------------------------------------------------
    bool paused = false;
    bool killed = false;
    bool nested = false;           // owned and driven by a sequence
    TweenSystem* owner = nullptr;  // the system that holds it while top-level

    bool Started() const { return started; }
    bool Completed() const { return completed; }
    double Time() const { return time; }
    int64_t CompletedSteps() const;

    // Length of one step in seconds; infinite for a sequence holding an endless item.
    virtual double StepDuration() const = 0;
    // All steps; infinite when looping forever or endless.
    double PlayDuration() const;
    // Delay plus all steps.
    double Span() const { return delay + PlayDuration(); }

    // False once an object it depends on is gone.
    virtual bool TargetsAlive() const;
    // Whether it animates (or is linked to) this object.
    virtual bool DependsOn(const Object& target) const;
    // From(): false when the value does not fit the animated type.
    virtual bool SetFrom(const TweenValue& /*value*/) { return false; }

    // Moves to time t (seconds since the start of the delay). Forward moves fire
    // the callbacks they pass; backward moves (a parent sequence rewinding) only show.
    void AdvanceTo(double t);
    // Jumps to the end and fires the completion once. An endless animation
    // stops at the end of the step it is in.
    void Complete();
    // Back to the start values at time 0, delay included; nothing before the start.
    void Rewind();

protected:
    // On first reaching the start (after the delay): capture start values.
    virtual void Begin() = 0;
    // Shows step position p (0..1, yoyo reversal applied, not yet eased);
    // increments counts the steps done before for incremental loops. playing
    // is false for jumps (a restart going back to its start).
    virtual void Render(float p, int64_t increments, bool playing) = 0;
    // Endless playables show a plain play time instead.
    virtual void RenderEndless(double /*playTime*/, bool /*playing*/) {}

    // Counts moves, so that a move can tell that a callback moved it meanwhile.
    uint64_t moves = 0;
    // After a callback: false when the move that started at serial must stop.
    bool StillMoving(uint64_t serial);
    // Calls a copy, so that a callback replacing itself stays valid.
    static void Fire(const std::function<void()>& callback);

private:
    struct StepPosition {
        float p;
        int64_t increments;
    };
    StepPosition EndOf(int64_t step) const;
    StepPosition At(int64_t step, float fraction) const;
    void AdvanceEndless(double playTime, bool forward, uint64_t serial);
    void Finish(int64_t lastStep, bool forward, uint64_t serial);
    void FireCompletion(uint64_t serial);

    bool started = false;
    bool completed = false;
    double time = 0.0;
    int64_t step = 0;
};

}  // namespace detail
}  // namespace engine
