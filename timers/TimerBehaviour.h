#pragma once
// A timer object ticked by the TimerManager; the owner registers it.
#include <cstdint>
#include <functional>

namespace Framework {
class Facade;
}
class TimerManager;

class TimerBehaviour {
public:
    virtual ~TimerBehaviour() = default;

    virtual void TimerUpdate() {}
    virtual void Stop();
    virtual void Resume();
    virtual void Remove();
    virtual void Delete();

    Framework::Facade& facade() const;
    // Looked up under "TimerManager" on every use; nullptr when not registered.
    TimerManager* timerManager() const;

    int64_t tick = 0;
    bool stop = false;
    bool remove = false;
};

// A countdown: reports the remaining count every tick and fires its
// completion when it reaches zero.
class GameTimeBehaviour : public TimerBehaviour {
public:
    explicit GameTimeBehaviour(int32_t count) : currentTime(count) {}

    void Reset(int32_t value) { currentTime = value; }
    void TimerUpdate() override;
    void Stop() override { TimerBehaviour::Stop(); }
    void Resume() override { TimerBehaviour::Resume(); }
    void Remove() override;
    void Delete() override { TimerBehaviour::Delete(); }

    int32_t currentTime;
    std::function<void()> deleteEvent;
    std::function<void(int32_t)> updateEvent;
};
