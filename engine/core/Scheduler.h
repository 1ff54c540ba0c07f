#pragma once
// Timed calls and routines. Both can be owned by a component: a gone owner's
// calls are dropped and its routines destroyed. Calls added while the timers
// run wait for the next pass; a call whose time has come runs once per pass
// per period it is due (catching up after a long frame). A zero interval
// means once per pass in which its clock has moved.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Component;

using CallId = uint64_t;

class Scheduler {
public:
    explicit Scheduler(Clock& clock) : clock(clock) {}
    ~Scheduler();

    // owner may be null: the call then lives until cancelled.
    CallId Invoke(Component* owner, std::function<void()> call, float delaySeconds, bool realTime = false);
    CallId InvokeRepeating(Component* owner, std::function<void()> call, float delaySeconds,
                           float intervalSeconds, bool realTime = false);
    void Cancel(CallId id);
    // Timed calls and routines of the owner.
    void CancelOwner(const Component& owner);
    void CancelOwnerCalls(const Component& owner);
    bool IsPending(CallId id) const;

    // Runs until the first wait; owner may be null.
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component& owner);
    size_t RoutineCount() const { return routines.size(); }

    // Frame steps.
    void RunTimers();
    void ResumeRoutines();
    void ResumeEndOfFrame();

    // The scheduler whose routines are running (for nested routines).
    static Scheduler* Current();
    double Now(bool realTime) const;
    const Clock& GetClock() const { return clock; }

private:
    struct TimedCall {
        CallId id;
        Handle<Component> owner;
        const Component* ownerAddress;  // where its owner's ids are kept, even once it is gone
        double due;
        float interval;  // < 0: one-shot
        bool realTime;
        // A zero-interval call that has run: due again once its clock has moved past due.
        bool waitsForClock;
        bool cancelled;
        std::function<void()> call;
    };
    struct RoutineEntry {
        uint64_t id;
        Handle<Component> owner;
        const Component* ownerAddress = nullptr;
        Routine::HandleType handle;
        bool running = false;
        bool stopRequested = false;
    };

    friend struct RoutineChildAwaiter;
    // Resumes one entry; false when the routine finished or was stopped.
    bool Step(RoutineEntry& entry);
    bool Ready(const RoutineEntry& entry, bool endOfFrame) const;
    bool IsDue(const TimedCall& call) const;
    void Resume(bool endOfFrame);
    void Prune();
    void AddRoutine(Component* owner, Routine::HandleType handle);
    CallId AddCall(Component* owner, std::function<void()> call, double due, float interval, bool realTime);
    TimedCall* FindCall(CallId id);
    const TimedCall* FindCall(CallId id) const;
    RoutineEntry* FindRoutine(uint64_t id) const;
    // Forgets the erased entries of these owners (emptied on return).
    void Unlink(std::vector<const Component*>& owners);

    // The ids of an owner's calls and routines, so that cancelling an owner
    // costs what it owns, not what everyone owns. An address can outlive its
    // owner: each entry's handle tells whether it is still that owner's.
    struct Owned {
        std::vector<CallId> calls;
        std::vector<uint64_t> routines;
    };

    Clock& clock;
    // Both in id order (ids only grow and erasing keeps order): found by binary search.
    std::vector<TimedCall> calls;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::unordered_map<const Component*, Owned> owned;
    CallId nextCallId = 1;
    uint64_t nextRoutineId = 1;
    // Owner of the routine being resumed; a nested routine inherits it.
    Component* runningOwner = nullptr;
};

}  // namespace engine
