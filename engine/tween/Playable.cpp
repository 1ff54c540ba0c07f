/*
 * Turns a time position into a step and a fraction, shows it through the subclass's Render and
 * fires the callbacks passed on the way. AdvanceTo does the work: it captures start values once
 * through Begin, walks over whole steps and hands the end to Finish, or the whole move to
 * AdvanceEndless when a step is infinite. Every move raises the counter moves, and StillMoving
 * compares it after each Render and callback, so a move that was overtaken stops before touching
 * more state.
 */
#include "engine/tween/Playable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

// A completed playable keeps the index of its last step: with loops = 3 it rests at step 2 and
// reports 3.
int64_t Playable::CompletedSteps() const {
    return completed ? step + 1 : step;
}

double Playable::PlayDuration() const {
    const double d = StepDuration();
    if (std::isinf(d) || loops < 0) return std::numeric_limits<double>::infinity();
    return d * std::max(loops, 1);
}

bool Playable::TargetsAlive() const {
    return std::all_of(links.begin(), links.end(), [](const Handle<const Object>& h) { return h.Alive(); });
}

bool Playable::DependsOn(const Object& target) const {
    return std::any_of(links.begin(), links.end(),
                       [&](const Handle<const Object>& h) { return h.Is(&target); });
}

// Checks the targets too, since a callback may have destroyed one; the playable is then killed
// without further callbacks.
bool Playable::StillMoving(uint64_t serial) {
    if (!killed && !TargetsAlive()) killed = true;
    return !killed && moves == serial;
}

void Playable::Fire(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback;
    copy();
}

Playable::StepPosition Playable::EndOf(int64_t s) const {
    switch (loopType) {
        case LoopType::Yoyo:
            // Even steps run from 0 to 1 and odd ones back, so step 1 ends at 0.
            return {s % 2 == 0 ? 1.0f : 0.0f, 0};
        case LoopType::Incremental:
            return {1.0f, s};
        case LoopType::Restart:
            break;
    }
    return {1.0f, 0};
}

Playable::StepPosition Playable::At(int64_t s, float fraction) const {
    switch (loopType) {
        case LoopType::Yoyo:
            return {s % 2 == 0 ? fraction : 1.0f - fraction, 0};
        case LoopType::Incremental:
            return {fraction, s};
        case LoopType::Restart:
            break;
    }
    return {fraction, 0};
}

void Playable::AdvanceTo(double t) {
    if (killed) return;
    if (!TargetsAlive()) {
        killed = true;
        return;
    }
    t = std::clamp(t, 0.0, Span());
    // A repeated position does nothing. Before the start even time 0 must go on, or a playable
    // without delay would not begin.
    if (started && t == time) return;
    const uint64_t serial = ++moves;
    if (!started) {
        // Within the first delay just the time is kept. Begin waits, so that start values are read
        // when the delay ends, not when the tween is made.
        if (t + TimeEpsilon < delay) {
            time = t;
            return;
        }
        started = true;
        step = 0;
        Begin();
        if (!StillMoving(serial)) return;
    }
    const bool forward = t >= time;
    if (forward && t + TimeEpsilon < delay) {
        // Waiting out the delay again after a restart: nothing moves yet.
        time = t;
        return;
    }
    time = t;
    const double playTime = std::max(0.0, t - delay);
    const double d = StepDuration();
    if (std::isinf(d)) {
        AdvanceEndless(playTime, forward, serial);
        return;
    }
    const bool finite = loops >= 0;
    const int64_t count = finite ? std::max(loops, 1) : 0;
    if (d <= 0.0) {
        // Zero-length steps: all of them at once, or one per move when endless.
        if (!forward) {
            step = 0;
            completed = false;
            const StepPosition start = At(0, 0.0f);
            Render(start.p, start.increments, false);
        } else if (finite) {
            Finish(count - 1, forward, serial);
        } else {
            const StepPosition end = EndOf(step);
            Render(end.p, end.increments, true);
            if (!StillMoving(serial)) return;
            ++step;
            Fire(onStepComplete);
        }
        return;
    }

    // An endless loop finishes only at infinite time, which is what Complete passes; target then
    // stays at the current step.
    const bool finished =
        finite ? playTime + TimeEpsilon >= d * static_cast<double>(count) : std::isinf(playTime);
    int64_t target = step;
    float fraction = 0.0f;
    if (finished) {
        if (finite) target = count - 1;
    } else {
        // With d = 0.5 and playTime = 1.2, two steps are whole and the fraction is 0.4. At
        // 0.999995 the epsilon also gives two, and the slightly negative remainder is clamped to
        // 0.
        const double whole = std::floor((playTime + TimeEpsilon) / d);
        target = static_cast<int64_t>(whole);
        fraction = static_cast<float>(std::clamp((playTime - whole * d) / d, 0.0, 1.0));
    }

    if (forward) {
        int64_t fired = 0;
        while (step < target) {
            // Bounds the work of one huge move: the remaining steps are skipped without rendering
            // or callbacks.
            if (fired++ >= MaxStepCallbacksPerMove) {
                step = target;
                break;
            }
            // Each passed step lands on its end before its callback.
            const StepPosition end = EndOf(step);
            Render(end.p, end.increments, true);
            if (!StillMoving(serial)) return;
            Fire(onStepComplete);
            if (!StillMoving(serial)) return;
            ++step;
            // Restart and incremental steps begin away from where p ended, so the new start is
            // shown. A yoyo step begins where the last one ended.
            if (loopType != LoopType::Yoyo) {
                const StepPosition start = At(step, 0.0f);
                Render(start.p, start.increments, false);
                if (!StillMoving(serial)) return;
            }
        }
    } else {
        step = target;
        completed = false;
    }
    if (finished) {
        Finish(target, forward, serial);
        return;
    }
    const StepPosition pos = At(step, fraction);
    Render(pos.p, pos.increments, forward);
    if (!StillMoving(serial)) return;
    if (forward) Fire(onUpdate);
}

void Playable::AdvanceEndless(double playTime, bool forward, uint64_t serial) {
    RenderEndless(playTime, forward);
    if (!StillMoving(serial)) return;
    if (!forward) {
        completed = false;
        return;
    }
    if (!std::isinf(playTime)) {
        Fire(onUpdate);
        return;
    }
    FireCompletion(serial);
}

// The end of the last loop: update, step and completion callbacks, each of
// which may kill, complete or rewind the tween.
void Playable::FireCompletion(uint64_t serial) {
    // Set before the callbacks, so that a Complete() call from one of them returns at once instead
    // of finishing again.
    completed = true;
    Fire(onUpdate);
    if (!StillMoving(serial)) return;
    Fire(onStepComplete);
    if (!StillMoving(serial)) return;
    Fire(onComplete);
    if (!StillMoving(serial)) return;
    // A nested item survives its completion because its sequence may loop or rewind and move it
    // again.
    if (autoRelease && !nested) killed = true;
}

void Playable::Finish(int64_t lastStep, bool forward, uint64_t serial) {
    step = lastStep;
    const StepPosition end = EndOf(lastStep);
    Render(end.p, end.increments, forward);
    if (!StillMoving(serial) || !forward) return;
    FireCompletion(serial);
}

void Playable::Complete() {
    if (killed || completed) return;
    // AdvanceTo clamps this to Span(), so finite playables pass their remaining steps on the way
    // to the end.
    AdvanceTo(std::numeric_limits<double>::infinity());
}

void Playable::Rewind() {
    if (killed) return;
    // Stops a move that is under way when one of its callbacks rewinds. started stays set, so the
    // start values captured by Begin are kept and not read again.
    ++moves;
    time = 0.0;
    if (!started) return;
    step = 0;
    completed = false;
    if (std::isinf(StepDuration())) {
        RenderEndless(0.0, false);
    } else {
        const StepPosition start = At(0, 0.0f);
        Render(start.p, start.increments, false);
    }
}

}  // namespace engine::detail
