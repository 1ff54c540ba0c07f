/*
 * Passes a timer's requests about itself to the TimerManager, doing nothing when none is
 * registered, and implements the countdown on top of that.
 */
#include "timers/TimerBehaviour.h"

#include "app/ConstTables.h"
#include "app/MainFacade.h"
#include "timers/TimerManager.h"

MainFacade& TimerBehaviour::facade() const {
    return MainFacade::Instance();
}

TimerManager* TimerBehaviour::timerManager() const {
    return MainFacade::Instance().GetManager<TimerManager>(ManagerName::TimerManager);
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

// Runs deleteEvent on any removal, including one asked for before the count ran out.
void GameTimeBehaviour::Remove() {
    TimerBehaviour::Remove();
    if (deleteEvent) deleteEvent();
}

// A count of 3 reports 2, 1 and 0, and the third tick removes the timer.
void GameTimeBehaviour::TimerUpdate() {
    TimerBehaviour::TimerUpdate();
    currentTime -= 1;
    if (updateEvent) updateEvent(currentTime);
    // Read after the callback, which may have reset the count.
    if (currentTime <= 0) Remove();
}
