/*
 * Keeps a list of shared timers and ticks them from one repeating scheduler call. Requests find
 * their entry by address and mostly set flags, which Run acts on, so callbacks may change the list
 * while it is being walked.
 */
#include "timers/TimerManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

SW_REGISTER_COMPONENT(TimerManager, engine::Field("interval", &TimerManager::interval));

void TimerManager::StartTimer() {
    // Cancels the earlier call first, so starting again never ticks twice and picks up a changed
    // interval.
    StopTimer();
    runCall = engine::Engine::Current().scheduler.InvokeRepeating(
        this, [this] { Run(); }, 0.0f, interval);
}

void TimerManager::StopTimer() {
    if (runCall) engine::Engine::Current().scheduler.Cancel(runCall);
    runCall = 0;
}

TimerManager::Entry* TimerManager::Find(const TimerBehaviour* info) {
    for (auto& e : objects) {
        // Entries deleted during a tick are passed over, so the same timer can be added again
        // before the pass ends.
        if (!e.deleted && e.timer.get() == info) return &e;
    }
    return nullptr;
}

const TimerManager::Entry* TimerManager::Find(const TimerBehaviour* info) const {
    return const_cast<TimerManager*>(this)->Find(info);
}

bool TimerManager::IsRegistered(const TimerBehaviour* info) const {
    return info && Find(info);
}

void TimerManager::AddTimerEvent(std::shared_ptr<TimerBehaviour> info) {
    if (!info || Find(info.get())) return;
    objects.push_back({std::move(info), false});
}

void TimerManager::StopTimerEvent(TimerBehaviour* info) {
    if (Entry* e = Find(info)) e->timer->stop = true;
}

void TimerManager::ResumeTimerEvent(TimerBehaviour* info) {
    if (Entry* e = Find(info)) e->timer->stop = false;
}

void TimerManager::RemoveTimerEvent(TimerBehaviour* info) {
    if (Entry* e = Find(info)) e->timer->remove = true;
}

void TimerManager::DeleteTimerEvent(TimerBehaviour* info) {
    Entry* e = Find(info);
    if (!e) return;
    // Erasing now would shift later entries under the index in Run.
    if (ticking) {
        e->deleted = true;
    } else {
        objects.erase(objects.begin() + (e - objects.data()));
    }
}

void TimerManager::Run() {
    ticking = true;
    // The length is read anew each step: timers added by a callback tick in this pass.
    for (size_t i = 0; i < objects.size(); ++i) {
        // A copy, because a callback may grow the vector and move its entries, or drop other
        // owners.
        std::shared_ptr<TimerBehaviour> timer = objects[i].timer;
        if (objects[i].deleted || timer->remove || timer->stop) continue;
        timer->TimerUpdate();
        timer->tick += 1;
    }
    ticking = false;
    // Backwards, so an erase moves only entries already checked.
    for (size_t i = objects.size(); i-- > 0;) {
        if (objects[i].deleted || objects[i].timer->remove) objects.erase(objects.begin() + i);
    }
}
