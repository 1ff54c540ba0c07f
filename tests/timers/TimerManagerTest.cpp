/*
 * Checks the countdown timers that TimerManager holds, in two ways: by calling Run directly, where
 * each call is one tick, and by running engine frames, where game time and the interval decide
 * when a tick comes. Each test has its own engine and adds its manager through the MainFacade
 * singleton, so the game scene is released both before and after a test.
 */
#include <gtest/gtest.h>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "timers/TimerManager.h"

namespace {

struct Timers : ::testing::Test {
    engine::Engine engine;
    TimerManager* manager = nullptr;
    void SetUp() override {
        MainFacade::Instance().ReleaseGameScene();
        manager = MainFacade::Instance().AddManager<TimerManager>(ManagerName::TimerManager);
    }
    // Runs before the engine member is destroyed, so the scene is released while its engine still
    // exists.
    void TearDown() override { MainFacade::Instance().ReleaseGameScene(); }
};

TEST_F(Timers, CountdownReportsEachStepAndLeavesOnZero) {
    auto t = std::make_shared<GameTimeBehaviour>(3);
    std::vector<int> seen;
    int deleted = 0;
    t->updateEvent = [&](int v) { seen.push_back(v); };
    t->deleteEvent = [&] { ++deleted; };
    manager->AddTimerEvent(t);
    manager->AddTimerEvent(t);  // once only
    // From 3 the callback sees 2, 1, 0, and reaching 0 removes the timer. Had the second add
    // counted, the first Run alone would have reported both 2 and 1.
    for (int i = 0; i < 3; ++i)
        manager->Run();
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(t->tick, 3);
    EXPECT_FALSE(manager->IsRegistered(t.get()));

    auto zero = std::make_shared<GameTimeBehaviour>(0);
    std::vector<int> z;
    zero->updateEvent = [&](int v) { z.push_back(v); };
    // The count drops before the end is checked, so a start of 0 reports -1; the check must take
    // values below zero too, or this timer would run on.
    manager->AddTimerEvent(zero);
    manager->Run();
    EXPECT_EQ(z, (std::vector<int>{-1}));
    EXPECT_FALSE(manager->IsRegistered(zero.get()));
}

TEST_F(Timers, ResetAtZeroKeepsItAliveAndPausedTimersAreSkipped) {
    auto t = std::make_shared<GameTimeBehaviour>(1);
    bool resetOnce = false;
    // The first Run takes 1 to 0 and the callback sets 5, so the end must be judged after the
    // callback. Capturing t by reference also keeps the timer from owning itself.
    t->updateEvent = [&](int v) {
        if (v == 0 && !resetOnce) {
            resetOnce = true;
            t->Reset(5);
        }
    };
    manager->AddTimerEvent(t);
    manager->Run();
    EXPECT_TRUE(manager->IsRegistered(t.get()));
    EXPECT_EQ(t->currentTime, 5);
    t->Stop();
    manager->Run();
    EXPECT_EQ(t->tick, 1);
    EXPECT_EQ(t->currentTime, 5);
    t->Resume();
    manager->Run();
    EXPECT_EQ(t->currentTime, 4);
}

TEST_F(Timers, DeletingDuringATickSkipsNobodyAndAddedTimersTickInTheSamePass) {
    auto a = std::make_shared<GameTimeBehaviour>(10);
    auto b = std::make_shared<GameTimeBehaviour>(10);
    auto c = std::make_shared<GameTimeBehaviour>(10);
    auto late = std::make_shared<GameTimeBehaviour>(10);
    // Changes the list from inside the pass over it: a leaves while b and c are still waiting, and
    // late joins behind them.
    a->updateEvent = [&](int) {
        a->Delete();
        manager->AddTimerEvent(late);
    };
    manager->AddTimerEvent(a);
    manager->AddTimerEvent(b);
    manager->AddTimerEvent(c);
    manager->Run();
    EXPECT_EQ(b->tick, 1);  // would be skipped if the list shifted under the pass
    EXPECT_EQ(c->tick, 1);
    EXPECT_EQ(late->tick, 1);
    EXPECT_FALSE(manager->IsRegistered(a.get()));
}

TEST_F(Timers, TicksFollowGameTimeAndStopTimer) {
    auto t = std::make_shared<GameTimeBehaviour>(100);
    manager->AddTimerEvent(t);
    for (int i = 0; i < 150; ++i)
        engine.RunFrame(1.0 / 60);  // 2.5 s: ticks at 0, 1, 2
    EXPECT_EQ(t->tick, 3);
    engine.time.SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i)
        engine.RunFrame(1.0 / 60);
    EXPECT_EQ(t->tick, 3);
    // With game time running again, 120 frames are 2 s, so the unchanged count is due to StopTimer
    // alone.
    engine.time.SetTimeScale(1.0f);
    manager->StopTimer();
    for (int i = 0; i < 120; ++i)
        engine.RunFrame(1.0 / 60);
    EXPECT_EQ(t->tick, 3);
}

TEST_F(Timers, AZeroIntervalTicksOncePerFrame) {
    auto fromData = std::make_shared<GameTimeBehaviour>(100);
    manager->interval = 0.0f;  // as scene data sets it
    manager->AddTimerEvent(fromData);
    for (int i = 0; i < 3; ++i)
        engine.RunFrame(1.0 / 60);
    EXPECT_EQ(fromData->tick, 3);

    // A negative interval behaves like zero: one frame adds one tick, 3 to 4, with no catching up.
    manager->SetInterval(-1.0f);
    manager->StartTimer();
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(fromData->tick, 4);
    engine.time.SetTimeScale(0.0f);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(fromData->tick, 4);  // ticks pause with game time
}

}  // namespace
