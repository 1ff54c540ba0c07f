/*
 * Owns the top-level animations and moves each one forward once per frame. Control calls by id or
 * target walk the same list by index as the frame tick does. Killing only sets a flag and
 * releasing only empties a slot; the sweep that ends a tick is where the list shrinks, so indices
 * hold while callbacks run.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() {
    return Engine::Current().Get<TweenSystem>();
}

detail::Playable& TweenSystem::Add(std::unique_ptr<detail::Playable> playable) {
    detail::Playable& ref = *playable;
    ref.owner = this;
    playables.push_back(std::move(playable));
    return ref;
}

std::unique_ptr<detail::Playable> TweenSystem::Release(detail::Playable& playable) {
    for (auto& slot : playables) {
        // The empty slot stays until the sweep, so an update in progress keeps its indices.
        if (slot.get() == &playable) return std::move(slot);
    }
    return nullptr;
}

void TweenSystem::AfterFrameTick() {
    const Clock& clock = Engine::Current().time;
    const double gameStep = clock.DeltaTime();
    const double realStep = clock.UnscaledDeltaTime();
    // Only those that exist now: callbacks may add more while this runs.
    const size_t count = playables.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up again each round, because a callback that adds a tween may reallocate the
        // vector. The objects themselves do not move.
        detail::Playable* p = playables[i].get();
        if (!p || p->killed) continue;
        // Checked before advancing, so no getter or setter runs on a dead target; the sweep below
        // removes the tween in this same tick.
        if (!p->TargetsAlive()) {
            p->killed = true;
            continue;
        }
        if (p->paused || p->Completed()) continue;
        const double step = p->updateType == UpdateType::Unscaled ? realStep : gameStep;
        // With the time scale at 0, game-time tweens stop here and fire no update callbacks, while
        // unscaled ones go on.
        if (step <= 0.0) continue;
        p->AdvanceTo(p->Time() + step);
    }
    Sweep();
}

void TweenSystem::Sweep() {
    std::erase_if(playables, [](const std::unique_ptr<detail::Playable>& p) { return !p || p->killed; });
}

template <class Match, class Action>
int TweenSystem::ForEach(Match match, Action action) {
    // By index: an action's callbacks may add tweens, which it leaves alone.
    int touched = 0;
    const size_t count = playables.size();
    for (size_t i = 0; i < count; ++i) {
        detail::Playable* p = playables[i].get();
        if (!p || p->killed || !match(*p)) continue;
        action(*p);
        ++touched;
    }
    return touched;
}

int TweenSystem::Pause(std::string_view id) {
    return ForEach([&](const detail::Playable& p) { return p.id == id; },
                   [](detail::Playable& p) { p.paused = true; });
}

int TweenSystem::Resume(std::string_view id) {
    return ForEach([&](const detail::Playable& p) { return p.id == id; },
                   [](detail::Playable& p) { p.paused = false; });
}

namespace {
void KillOne(detail::Playable& p, bool complete) {
    // Complete runs while this function has not yet set the flag, so the completion callbacks come
    // before the kill.
    if (complete) p.Complete();
    // Deletion waits for the next sweep, so a tween can be killed from its own callback without
    // being destroyed while it runs.
    p.killed = true;
}
}  // namespace

int TweenSystem::Kill(std::string_view id, bool complete) {
    return ForEach([&](const detail::Playable& p) { return p.id == id; },
                   [&](detail::Playable& p) { KillOne(p, complete); });
}

int TweenSystem::Kill(const Object& target, bool complete) {
    return ForEach([&](const detail::Playable& p) { return p.DependsOn(target); },
                   [&](detail::Playable& p) { KillOne(p, complete); });
}

int TweenSystem::KillAll(bool complete) {
    return ForEach([](const detail::Playable&) { return true; },
                   [&](detail::Playable& p) { KillOne(p, complete); });
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(playables.begin(), playables.end(), [](const auto& p) { return p && !p->killed; }));
}

}  // namespace engine
