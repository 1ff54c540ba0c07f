/*
 * Drives the scheduler frame by frame and checks when delayed calls, repeating calls and routines
 * run, and what ends them: a cancel, a destroyed owner, an inactive node or an exception. Most
 * tests share a fixture with one node and one owning component, and step time by hand, so each
 * expected count follows from the number of frames times the step. Small coroutines defined
 * between the tests write to variables of the test, which must outlive them. Random ranges and the
 * bare clock are checked at the end without an engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace {

// The members build on each other in this order: the node needs the engine's world and the owner
// needs the node. With the default step of 0.1 s, ten frames make one second.
struct Timed : ::testing::Test {
    engine::Engine engine;
    engine::Node* node = engine.world.CreateNode("n");
    engine::Component* owner = node->AddComponent<coretest::Quiet>();
    void Frames(int n, double dt = 0.1) { coretest::RunFrames(engine, n, dt); }
};

TEST_F(Timed, DelayedAndRepeatingCallsRunOnGameTime) {
    std::vector<double> at;
    owner->InvokeRepeating([&] { at.push_back(engine.time.Time()); }, 1.0f, 1.0f);
    int once = 0;
    owner->Invoke([&] { ++once; }, 0.5f);
    Frames(35);  // 3.5 s
    EXPECT_EQ(once, 1);
    // Due at 1, 2 and 3 s; the next would be at 4 s, beyond the 3.5 s that have passed.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.0, 1e-6);
    EXPECT_NEAR(at[2], 3.0, 1e-6);
    engine.time.SetTimeScale(0.0f);
    Frames(50);
    EXPECT_EQ(at.size(), 3u);  // game time stands still
}

TEST_F(Timed, ZeroDelayRunsInTheSameFrameAndCallsAddedByCallsWaitForTheNextPass) {
    std::vector<std::string> order;
    owner->Invoke(
        [&] {
            order.push_back("first");
            // A call added during a pass is left for the next one. Otherwise a call that keeps
            // adding itself with no delay would never let the frame end.
            owner->Invoke([&] { order.push_back("added"); }, 0.0f);
        },
        0.0f);
    engine.RunFrame(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    engine.RunFrame(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST_F(Timed, ZeroIntervalRunsOncePerPassWhileItsClockMoves) {
    struct Case {
        float interval;
        bool realTime;
    };
    // An interval of zero or less can't be stepped forward to a later due time, so it means once
    // per pass, and only if the call's own clock has moved.
    for (Case c : {Case{0.0f, false}, Case{-2.0f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << (c.realTime ? " real" : " game"));
        int runs = 0;
        engine::CallId id = engine.scheduler.InvokeRepeating(
            owner, [&] { ++runs; }, 0.0f, c.interval, c.realTime);
        Frames(3);
        EXPECT_EQ(runs, 3);
        engine.time.SetTimeScale(0.0f);
        Frames(2);
        // Three runs so far; the two frames at scale zero add two for the real-time call and none
        // for the others.
        EXPECT_EQ(runs, c.realTime ? 5 : 3);  // game time stands still
        engine.time.SetTimeScale(1.0f);
        Frames(1);
        EXPECT_EQ(runs, c.realTime ? 6 : 4);
        // The callback holds a reference to runs, which ends with this round of the loop, while
        // the scheduler lives on into the next.
        engine.scheduler.Cancel(id);
    }
}

TEST_F(Timed, CallsDieWithTheirOwnerAndCanBeCancelled) {
    int a = 0, b = 0;
    owner->InvokeRepeating([&] { ++a; }, 0.1f, 0.1f);
    // With a null owner the call is tied to no component and ends only when cancelled.
    engine::CallId id = engine.scheduler.InvokeRepeating(
        nullptr, [&] { ++b; }, 0.1f, 0.1f);
    Frames(2);
    engine.world.Destroy(node);  // gone at the end of the next frame, which still runs its call
    Frames(3);
    // Two frames before Destroy and the one that carries it out make 3; the ownerless call runs in
    // all 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    engine.scheduler.Cancel(id);
    Frames(2);
    EXPECT_EQ(b, 5);
}

TEST_F(Timed, CancellingAnOwnerLeavesTheCallsAroundItsOwn) {
    engine::Component* other = node->AddComponent<coretest::Quiet>();
    engine::Component* third = engine.world.CreateNode("m")->AddComponent<coretest::Quiet>();
    std::string ran;
    // Interleaved, so that the cancelled owner's calls sit between the others' in the list.
    std::vector<engine::CallId> ids;
    for (int round = 0; round < 2; ++round) {
        ids.push_back(engine.scheduler.InvokeRepeating(
            owner, [&] { ran += 'a'; }, 0.1f, 0.1f));
        ids.push_back(engine.scheduler.InvokeRepeating(
            other, [&] { ran += 'b'; }, 0.1f, 0.1f));
        ids.push_back(engine.scheduler.InvokeRepeating(
            third, [&] { ran += 'c'; }, 0.1f, 0.1f));
    }
    Frames(1);
    EXPECT_EQ(ran, "abcabc");
    other->CancelInvoke();
    engine.scheduler.Cancel(ids[3]);  // owner's second call
    // Index modulo 3 tells the owner: 0 is owner, 1 is other, 2 is third. With 1 and 4 cancelled
    // through their owner and 3 by its id, 0, 2 and 5 remain, which run as "acc".
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(engine.scheduler.IsPending(ids[i]), i % 3 != 1 && i != 3) << i;
    ran.clear();
    Frames(1);
    EXPECT_EQ(ran, "acc");
    engine.world.DestroyImmediate(third);
    ran.clear();
    Frames(1);
    EXPECT_EQ(ran, "a");
    EXPECT_FALSE(engine.scheduler.IsPending(ids[2]));
}

// Declared ahead because the next test uses it before its body appears.
engine::Routine Forever(int& ticks);

TEST_F(Timed, ANewOwnerAtAGoneOwnersAddressKeepsOnlyItsOwnEntries) {
    struct Case {
        const char* name;
        bool cancelledBeforeGone;
    };
    for (Case c : {Case{"cancelled, then gone", true}, Case{"gone without cancelling", false}}) {
        SCOPED_TRACE(c.name);
        // An optional builds its value in its own storage, so a second emplace puts a new
        // component at exactly the old address.
        std::optional<coretest::Quiet> slot;
        slot.emplace();
        engine::Component* address = &*slot;
        int oldCalls = 0, oldTicks = 0, newCalls = 0, newTicks = 0;
        engine::CallId oldId = engine.scheduler.InvokeRepeating(
            address, [&] { ++oldCalls; }, 0.1f, 0.1f);
        engine.scheduler.StartRoutine(address, Forever(oldTicks));
        if (c.cancelledBeforeGone) engine.scheduler.CancelOwner(*slot);
        // In the second case nothing has been cancelled by now, so the scheduler can't go by the
        // address alone to tell the old owner from the new one.
        slot.reset();
        slot.emplace();
        ASSERT_EQ(&*slot, address);
        engine::CallId newId = engine.scheduler.InvokeRepeating(
            address, [&] { ++newCalls; }, 0.1f, 0.1f);
        engine.scheduler.StartRoutine(address, Forever(newTicks));
        EXPECT_FALSE(engine.scheduler.IsPending(oldId));
        EXPECT_TRUE(engine.scheduler.IsPending(newId));
        Frames(2);  // the old entries are dropped meanwhile
        EXPECT_EQ(oldCalls, 0);
        // The old routine ran up to its first wait inside StartRoutine and was never resumed. The
        // new one has that first tick plus one for each of the two frames, which makes 3.
        EXPECT_EQ(oldTicks, 1);
        EXPECT_EQ(newCalls, 2);
        EXPECT_EQ(newTicks, 3);
        EXPECT_EQ(engine.scheduler.RoutineCount(), 1u);
        // Still the new owner's to cancel.
        engine.scheduler.CancelOwner(*slot);
        Frames(2);
        EXPECT_EQ(newCalls, 2);
        EXPECT_EQ(newTicks, 3);
        EXPECT_FALSE(engine.scheduler.IsPending(newId));
        EXPECT_EQ(engine.scheduler.RoutineCount(), 0u);
    }
}

// Destroys the owner from inside the running coroutine. The body goes on to its next wait and is
// not resumed from there, so "after" must not appear. The log belongs to the test and outlives the
// node.
engine::Routine DestroysItsNode(engine::World& world, engine::Node* node, std::vector<std::string>& log) {
    log.push_back("before");
    world.DestroyImmediate(node);
    co_await engine::Wait::NextFrame();
    log.push_back("after");
}

TEST_F(Timed, ARoutineWhoseOwnerGoesWhileItRunsStopsAtItsWait) {
    std::vector<std::string> log;
    // StartRoutine runs the body up to its first wait, so owner and node are already gone when it
    // returns and must not be used below.
    owner->StartRoutine(DestroysItsNode(engine.world, node, log));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(engine.scheduler.RoutineCount(), 0u);
}

engine::Routine Steps(std::vector<std::string>& log, engine::Engine& e) {
    log.push_back("begin@" + std::to_string(e.time.FrameCount()));
    co_await engine::Wait::NextFrame();
    log.push_back("next@" + std::to_string(e.time.FrameCount()));
    co_await engine::Wait::Seconds(0.25f);
    log.push_back("seconds@" + std::to_string(e.time.FrameCount()));
    // This wait ends later in the same frame, so the last two entries carry the same frame number.
    co_await engine::Wait::EndOfFrame();
    log.push_back("end@" + std::to_string(e.time.FrameCount()));
}

TEST_F(Timed, RoutineWaitsResumeAtTheRightFrames) {
    std::vector<std::string> log;
    owner->StartRoutine(Steps(log, engine));  // frame 0: runs until its first wait
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
    Frames(1);  // frame 1
    Frames(3);  // frames 2..4: time 0.4 >= 0.1 + 0.25 at frame 4
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "next@1", "seconds@4", "end@4"}));
}

// Counts before it waits: one tick at the start and one per frame after that, so n frames give n +
// 1. It never returns and has to be ended from outside.
engine::Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await engine::Wait::NextFrame();
    }
}

TEST_F(Timed, RoutinesStopWhenNodeDeactivatesNotWhenComponentIsDisabled) {
    int ticks = 0;
    owner->StartRoutine(Forever(ticks));
    Frames(2);
    EXPECT_EQ(ticks, 3);
    owner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 5);
    node->SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 5);
    // The routine has been dropped, not merely paused.
    EXPECT_EQ(engine.scheduler.RoutineCount(), 0u);
}

engine::Routine RealTimeWait(bool& done) {
    co_await engine::Wait::RealSeconds(0.3f);
    done = true;
}

TEST_F(Timed, RealSecondsGoOnAtTimeScaleZero) {
    bool done = false;
    engine.time.SetTimeScale(0.0f);
    owner->StartRoutine(RealTimeWait(done));
    // Two frames reach 0.2 s and four reach 0.4 s. The third would land on 0.3 s itself, where
    // rounding could decide, so it is not checked.
    Frames(2);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_TRUE(done);
}

engine::Routine Child(std::vector<int>& out) {
    out.push_back(1);
    co_await engine::Wait::NextFrame();
    out.push_back(2);
}

engine::Routine Parent(std::vector<int>& out, bool& flag) {
    // Runs the child to its end before going on, so 3 can only follow 2.
    co_await Child(out);
    out.push_back(3);
    co_await engine::Wait::Until([&] { return flag; });
    out.push_back(4);
}

TEST_F(Timed, NestedRoutinesAndConditions) {
    std::vector<int> out;
    bool flag = false;
    owner->StartRoutine(Parent(out, flag));
    Frames(3);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    flag = true;
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
}

engine::Routine Throws() {
    // Waiting first makes the exception come out while a frame resumes the routine, not inside
    // StartRoutine.
    co_await engine::Wait::NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(Timed, ExceptionInARoutineIsLogged) {
    coretest::LogCapture log;
    owner->StartRoutine(Throws());
    Frames(2);
    EXPECT_TRUE(log.Contains("routine failed"));
    EXPECT_EQ(engine.scheduler.RoutineCount(), 0u);
}

TEST(Random, SameSeedSameSequenceAndRanges) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    engine::Random r(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(200, 800);
        ASSERT_GE(v, 200);
        // Whole-number ranges leave out the upper bound; the float range below may reach it.
        ASSERT_LT(v, 800);
        sawMin |= v == 200;
        float f = r.Range(0.8f, 1.2f);
        ASSERT_GE(f, 0.8f);
        ASSERT_LE(f, 1.2f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives back its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Clock, HeadlessStepsAreExact) {
    engine::Clock c;
    for (int i = 0; i < 60; ++i) {
        c.BeginFrame(1.0 / 60.0);
        c.TakeFixedSteps();
    }
    EXPECT_NEAR(c.Time(), 1.0, 1e-9);
    EXPECT_EQ(c.FrameCount(), 60);
    c.SetTimeScale(0.0f);
    c.BeginFrame(1.0 / 60.0);
    // Scaled time stops at exactly zero while unscaled time still moves on.
    EXPECT_EQ(c.DeltaTime(), 0.0f);
    EXPECT_GT(c.UnscaledDeltaTime(), 0.0f);
}

}  // namespace
