#pragma once
// A tick service: every registered timer is called once per interval of game
// time. Timers can be paused, resumed, marked for removal (taken out at the
// end of the next tick) or deleted at once.
#include <memory>
#include <vector>

#include "app/base/MangerBase.h"
#include "engine/core/Scheduler.h"
#include "timers/TimerBehaviour.h"

class TimerManager : public MangerBase {
public:
    float Interval() const { return interval; }
    void SetInterval(float value) { interval = value; }

    void Start() override { StartTimer(); }
    void StartTimer();
    void StopTimer();

    void AddTimerEvent(std::shared_ptr<TimerBehaviour> info);
    void StopTimerEvent(TimerBehaviour* info);
    void ResumeTimerEvent(TimerBehaviour* info);
    void RemoveTimerEvent(TimerBehaviour* info);
    // Takes the timer out at once. During a tick it is no longer ticked and
    // leaves the list when the pass ends, so no other timer is skipped.
    void DeleteTimerEvent(TimerBehaviour* info);
    bool IsRegistered(const TimerBehaviour* info) const;
    void Run();

    float interval = 1.0f;

private:
    struct Entry {
        std::shared_ptr<TimerBehaviour> timer;
        bool deleted = false;
    };
    Entry* Find(const TimerBehaviour* info);
    const Entry* Find(const TimerBehaviour* info) const;

    std::vector<Entry> objects;
    engine::CallId runCall = 0;
    bool ticking = false;
};
