/*
 * Runs delayed calls and coroutines on the clock's game or real time, in three steps that the
 * frame loop calls: timers, routines, and routines waiting for the end of the frame. New entries
 * go to the end of their list, and their ids are also filed under the owner so that cancelling
 * need not search everything. Cancelling or finishing only marks an entry; it is erased at the end
 * of a pass, and Unlink then drops its id from the owner's record. Awaiters store what they wait
 * for in the coroutine's promise, where Ready checks it on later passes.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Set while timers or routines run, so that awaiters, which are passed no scheduler, can find the
// clock. Callers save and restore the previous value because such runs can nest.
Scheduler* currentScheduler = nullptr;
// Most runs of one call in one pass. A call 20 periods behind runs 16 times and stays due for the
// next pass.
constexpr int MaxCatchUp = 16;
// Frame steps like 0.1 do not sum exactly; a call due at 1.0 must run at 0.9999999999999999.
constexpr double TimeEpsilon = 1e-6;
}  // namespace

Scheduler* Scheduler::Current() {
    return currentScheduler;
}

Scheduler::~Scheduler() {
    // The scheduler took these coroutine frames over from their Routine objects, so nothing else
    // destroys the unfinished ones.
    for (auto& r : routines) {
        if (r->handle) r->handle.destroy();
    }
    if (currentScheduler == this) currentScheduler = nullptr;
}

double Scheduler::Now(bool realTime) const {
    return realTime ? clock.RealTime() : clock.Time();
}

CallId Scheduler::AddCall(Component* owner, std::function<void()> call, double due, float interval,
                          bool realTime) {
    CallId id = nextCallId++;
    calls.push_back(
        {id, Handle<Component>(owner), owner, due, interval, realTime, false, false, std::move(call)});
    if (owner) owned[owner].calls.push_back(id);
    return id;
}

CallId Scheduler::Invoke(Component* owner, std::function<void()> call, float delaySeconds, bool realTime) {
    // The interval of -1 marks a one-shot call; a negative delay counts as none.
    return AddCall(owner, std::move(call), Now(realTime) + std::max(0.0f, delaySeconds), -1.0f, realTime);
}

CallId Scheduler::InvokeRepeating(Component* owner, std::function<void()> call, float delaySeconds,
                                  float intervalSeconds, bool realTime) {
    // A negative interval is raised to 0, since below zero it would mean one-shot.
    return AddCall(owner, std::move(call), Now(realTime) + std::max(0.0f, delaySeconds),
                   std::max(intervalSeconds, 0.0f), realTime);
}

// The pointer holds only until the list grows or is pruned, so look the id up again after running
// foreign code.
const Scheduler::TimedCall* Scheduler::FindCall(CallId id) const {
    auto it = std::lower_bound(calls.begin(), calls.end(), id,
                               [](const TimedCall& c, CallId wanted) { return c.id < wanted; });
    return it != calls.end() && it->id == id ? &*it : nullptr;
}

Scheduler::TimedCall* Scheduler::FindCall(CallId id) {
    return const_cast<TimedCall*>(std::as_const(*this).FindCall(id));
}

Scheduler::RoutineEntry* Scheduler::FindRoutine(uint64_t id) const {
    auto it = std::lower_bound(
        routines.begin(), routines.end(), id,
        [](const std::unique_ptr<RoutineEntry>& r, uint64_t wanted) { return r->id < wanted; });
    return it != routines.end() && (*it)->id == id ? it->get() : nullptr;
}

void Scheduler::Unlink(std::vector<const Component*>& owners) {
    // Once per owner, however many of its entries went: an owner with many calls stays linear.
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (const Component* owner : owners) {
        auto it = owned.find(owner);
        if (it == owned.end()) continue;
        // Keeps the ids that can still be found, so the entries must be erased from their lists
        // before this runs.
        std::erase_if(it->second.calls, [this](CallId id) { return !FindCall(id); });
        std::erase_if(it->second.routines, [this](uint64_t id) { return !FindRoutine(id); });
        if (it->second.calls.empty() && it->second.routines.empty()) owned.erase(it);
    }
    owners.clear();
}

void Scheduler::Cancel(CallId id) {
    // Only marked, because RunTimers may be walking the list by index; it erases marked calls once
    // its loop is over.
    if (TimedCall* c = FindCall(id)) c->cancelled = true;
}

void Scheduler::CancelOwnerCalls(const Component& owner) {
    auto it = owned.find(&owner);
    if (it == owned.end()) return;
    for (CallId id : it->second.calls) {
        TimedCall* c = FindCall(id);
        // A gone owner's calls at the same address are not this owner's (and are dropped anyway).
        if (c && c->owner.Get() == &owner) c->cancelled = true;
    }
}

void Scheduler::CancelOwner(const Component& owner) {
    CancelOwnerCalls(owner);
    StopRoutines(owner);
}

bool Scheduler::IsPending(CallId id) const {
    const TimedCall* c = FindCall(id);
    return c && !c->cancelled && (!c->ownerAddress || c->owner);
}

bool Scheduler::IsDue(const TimedCall& c) const {
    const double now = Now(c.realTime);
    // A zero-interval call has due set to the present when it runs. The strict comparison without
    // tolerance keeps it from being due again until the clock moves.
    return c.waitsForClock ? now > c.due : c.due <= now + TimeEpsilon;
}

void Scheduler::RunTimers() {
    Scheduler* previous = currentScheduler;
    currentScheduler = this;
    const size_t count = calls.size();
    // Indices, not pointers, since calls made below may add to the list and move it. They are
    // collected before anything runs, which leaves new calls to the next pass.
    std::vector<size_t> due;
    for (size_t i = 0; i < count; ++i) {
        const TimedCall& c = calls[i];
        if (!c.cancelled && IsDue(c)) due.push_back(i);
    }
    // Equal due times fall back to the order of adding. A call runs all its catch-up rounds before
    // the next one gets its turn.
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return calls[a].due != calls[b].due ? calls[a].due < calls[b].due : calls[a].id < calls[b].id;
    });
    for (size_t index : due) {
        for (int round = 0; round < MaxCatchUp; ++round) {
            TimedCall& c = calls[index];
            // Checked again each round, as an earlier call or round may have cancelled this one or
            // destroyed its owner.
            if (c.cancelled || (c.ownerAddress && !c.owner) || !IsDue(c)) break;
            if (c.interval < 0.0f) {
                // Marked before it runs, so IsPending is already false inside the call itself.
                c.cancelled = true;
            } else if (c.interval > 0.0f) {
                // Counted from the due time, not from now, to keep the rhythm: due at 1.0 with
                // interval 0.5, a frame at 2.2 runs it for 1.0, 1.5 and 2.0 and leaves it due at
                // 2.5.
                c.due += c.interval;
            } else {
                // A zero interval means once per pass, and none while its clock stands still.
                c.due = Now(c.realTime);
                c.waitsForClock = true;
            }
            // The call may add calls (reallocating the list): run a moved-out copy.
            std::function<void()> fn = std::move(c.call);
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a timed call: ") + e.what());
            }
            // Put back for the next round, through the index because the reference above may no
            // longer be valid.
            calls[index].call = std::move(fn);
        }
    }
    std::vector<const Component*> owners;
    std::erase_if(calls, [&owners](const TimedCall& c) {
        if (!c.cancelled && (!c.ownerAddress || c.owner)) return false;
        // The handle of a gone owner no longer yields its address, so the stored one leads to its
        // record.
        if (c.ownerAddress) owners.push_back(c.ownerAddress);
        return true;
    });
    Unlink(owners);
    currentScheduler = previous;
}

// --- Routines ----------------------------------------------------------------

void Scheduler::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return;
    AddRoutine(owner, routine.Release());
}

void Scheduler::AddRoutine(Component* owner, Routine::HandleType handle) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId++;
    entry->owner = Handle<Component>(owner);
    entry->ownerAddress = owner;
    entry->handle = handle;
    RoutineEntry* raw = entry.get();
    // Listed before its first step, so the routine can already be found and stopped while it runs.
    // The raw pointer stays good when the list grows, since entries live on the heap.
    routines.push_back(std::move(entry));
    if (owner) owned[owner].routines.push_back(raw->id);
    Scheduler* previous = currentScheduler;
    currentScheduler = this;
    Step(*raw);
    currentScheduler = previous;
}

bool Scheduler::Step(RoutineEntry& entry) {
    if (!entry.handle) return false;
    Component* previousOwner = runningOwner;
    // A child awaited during this step takes its owner from here; the old value is restored
    // because steps nest.
    runningOwner = entry.owner.Get();
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    runningOwner = previousOwner;
    // A stop asked for while the routine ran takes effect here, once it is suspended; its frame
    // could not be destroyed while executing.
    if (entry.handle.done() || entry.stopRequested) {
        if (entry.handle.done() && entry.handle.promise().error) {
            try {
                std::rethrow_exception(entry.handle.promise().error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a routine: ") + e.what());
            } catch (...) {
                Log::Error("Unknown exception in a routine");
            }
        }
        *entry.handle.promise().done = true;
        // A finished coroutine stays suspended at its end and must be destroyed by hand. The null
        // handle tells Prune to erase the entry.
        entry.handle.destroy();
        entry.handle = nullptr;
        return false;
    }
    return true;
}

void Scheduler::StopRoutines(const Component& owner) {
    auto it = owned.find(&owner);
    if (it == owned.end()) return;
    // Destroying a routine runs its locals' destructors, which may start or stop routines.
    const std::vector<uint64_t> ids = it->second.routines;
    for (uint64_t id : ids) {
        RoutineEntry* r = FindRoutine(id);
        // The routine may have ended through an earlier one's destructors, or belong to a former
        // owner at the same address.
        if (!r || !r->handle || r->owner.Get() != &owner) continue;
        if (r->running) {
            r->stopRequested = true;
        } else {
            *r->handle.promise().done = true;
            r->handle.destroy();
            r->handle = nullptr;
        }
    }
}

bool Scheduler::Ready(const RoutineEntry& entry, bool endOfFrame) const {
    const WaitState& w = entry.handle.promise().wait;
    if (w.kind == WaitKind::EndOfFrame) return endOfFrame;
    // A wait begun in frame 10 is not looked at before frame 11. EndOfFrame is decided above this
    // test because it ends in the frame it began.
    if (endOfFrame || clock.FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return clock.Time() + TimeEpsilon >= w.until;
        case WaitKind::RealSeconds:
            return clock.RealTime() + TimeEpsilon >= w.until;
        case WaitKind::Until:
            return !w.condition || w.condition();
        case WaitKind::Routine:
            // A child is listed after its parent, so Resume has already passed the parent: a child
            // finishing in the pass of frame 5 lets it go on in frame 6.
            return !w.childDone || *w.childDone;
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void Scheduler::Resume(bool endOfFrame) {
    Scheduler* previous = currentScheduler;
    currentScheduler = this;
    // Routines started during the loop lie beyond this count; they have already run to their first
    // wait.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* entry = routines[i].get();
        if (!entry->handle) continue;
        if (entry->ownerAddress && !entry->owner) {
            *entry->handle.promise().done = true;
            entry->handle.destroy();
            entry->handle = nullptr;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*entry, endOfFrame);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a routine's wait condition: ") + e.what());
            // A condition that throws counts as met, so the routine goes on and the error is not
            // logged again each frame.
            ready = true;
        }
        if (ready) Step(*routines[i]);
    }
    currentScheduler = previous;
    // Erasing waits until the loop is over, as it would shift the indices.
    Prune();
}

void Scheduler::ResumeRoutines() {
    Resume(false);
}
void Scheduler::ResumeEndOfFrame() {
    Resume(true);
}

void Scheduler::Prune() {
    std::vector<const Component*> owners;
    std::erase_if(routines, [&owners](const std::unique_ptr<RoutineEntry>& r) {
        if (r->handle) return false;
        if (r->ownerAddress) owners.push_back(r->ownerAddress);
        return true;
    });
    Unlink(owners);
}

// --- Awaiters ----------------------------------------------------------------

bool RoutineChildAwaiter::await_suspend(Routine::HandleType parent) {
    Scheduler* s = Scheduler::Current();
    Routine::HandleType h = child.Release();
    // Returning false resumes the parent at once, as there is nothing to wait for.
    if (!h) return false;
    // Shared before the child runs, since its first step may finish it and destroy the promise
    // that holds the flag.
    auto done = h.promise().done;
    WaitState& w = parent.promise().wait;
    w = WaitState{};
    w.kind = WaitKind::Routine;
    w.childDone = done;
    if (!s) {
        // Outside any scheduler: run the child to completion at once.
        while (!h.done())
            h.resume();
        h.destroy();
        return false;
    }
    w.frame = s->clock.FrameCount();
    s->AddRoutine(s->runningOwner, h);
    // A child that finished without waiting costs the parent no frame.
    return !*done;
}

namespace Wait {

void Awaiter::await_suspend(Routine::HandleType h) {
    WaitState w = state;
    Scheduler* s = Scheduler::Current();
    // Durations become resume times now, when the wait begins.
    if (w.kind == WaitKind::GameSeconds || w.kind == WaitKind::RealSeconds) {
        // Until now this field held a duration: Seconds(0.5f) begun at game time 12 becomes 12.5.
        w.until = (s ? (w.kind == WaitKind::GameSeconds ? s->Now(false) : s->Now(true)) : 0.0) + w.until;
    }
    w.frame = s ? s->GetClock().FrameCount() : 0;
    h.promise().wait = std::move(w);
}

Awaiter Seconds(float seconds) {
    Awaiter a;
    a.state.kind = WaitKind::GameSeconds;
    a.state.until = seconds;
    return a;
}

Awaiter RealSeconds(float seconds) {
    Awaiter a;
    a.state.kind = WaitKind::RealSeconds;
    a.state.until = seconds;
    return a;
}

Awaiter NextFrame() {
    // NextFrame is the default kind of WaitState.
    return Awaiter{};
}

Awaiter EndOfFrame() {
    Awaiter a;
    a.state.kind = WaitKind::EndOfFrame;
    return a;
}

Awaiter Until(std::function<bool()> condition) {
    Awaiter a;
    // The condition is first checked in the next frame, so even one that already holds costs a
    // frame.
    a.state.kind = WaitKind::Until;
    a.state.condition = std::move(condition);
    return a;
}

Awaiter While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
}

}  // namespace Wait

}  // namespace engine
