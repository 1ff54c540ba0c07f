/*
 * Passes a timer's stop, resume, remove and delete on to the timer manager, which is looked up on
 * each call; without one the request is dropped. The countdown built on it takes one off per tick
 * and removes itself at zero or below.
 */
#include "timers/TimerBehaviour.h"

#include "app/base/ConstTables.h"
#include "app/base/GameFacade.h"
#include "timers/TimerManager.h"

Framework::Facade& TimerBehaviour::facade() const {
    return GameFacade();
}

TimerManager* TimerBehaviour::timerManager() const {
    return GameFacade().GetManager<TimerManager>(ManagerName::TimerManager);
}

void TimerBehaviour::Stop() {
    if (TimerManager* m = timerManager()) m->StopTimerEvent(this);
}

void TimerBehaviour::Resume() {
    if (TimerManager* m = timerManager()) m->ResumeTimerEvent(this);
}

void TimerBehaviour::Remove() {
    if (TimerManager* m = timerManager()) m->RemoveTimerEvent(this);
}

void TimerBehaviour::Delete() {
    if (TimerManager* m = timerManager()) m->DeleteTimerEvent(this);
}

void GameTimeBehaviour::Remove() {
    TimerBehaviour::Remove();
    // Also runs when the owner removes the timer early, not just at zero.
    if (deleteEvent) deleteEvent();
}

void GameTimeBehaviour::TimerUpdate() {
    TimerBehaviour::TimerUpdate();
    currentTime -= 1;
    // Reports the count after the subtraction: a start of 3 gives 2, 1, 0.
    if (updateEvent) updateEvent(currentTime);
    // Read after the callback, which may have reset the count.
    if (currentTime <= 0) Remove();
}
