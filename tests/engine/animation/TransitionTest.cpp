/*
 * Drives the walker controller's state machine by setting parameters and running frames, then
 * reads back state, time and triggers. Setting a trigger merely stores it; a later frame looks for
 * a transition that uses it, takes at most one and clears that trigger. Many tests therefore run
 * one short frame to enter a state before measuring time in it.
 */
#include "AnimationTestSupport.h"

namespace {

using animtest::AnimationTest;

struct Walker : AnimationTest {
    engine::Animator* a = Animate(walker, "Animations/Walker/Controller");
};

TEST_F(Walker, StartsInTheDefaultState) {
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.0f);
    EXPECT_FALSE(a->IsInTransition());
}

TEST_F(Walker, TransitionConsumesItsTrigger) {
    a->SetTrigger("Attack");
    EXPECT_TRUE(a->IsTriggerSet("Attack"));
    Frames(1, 0.1);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    EXPECT_FALSE(a->IsTriggerSet("Attack"));
}

TEST_F(Walker, TriggerWaitsUntilAStateUsesIt) {
    a->SetTrigger("Attack");
    Frames(1, 0.1);
    a->SetTrigger("Jump");  // Attack has no Jump transition; Idle has
    Frames(4, 0.25);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    EXPECT_TRUE(a->IsTriggerSet("Jump"));
    // Attack began at 0 in the first frame, so these two steps take it from 1.0 s to its end at
    // 1.5 s. The exit uses up this frame's transition, which leaves Jump waiting for the next.
    Frames(2, 0.25);  // Attack ends: back in Idle; one transition a frame
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_TRUE(a->IsTriggerSet("Jump"));
    Frames(1, 0.01);
    EXPECT_EQ(a->CurrentStateName(), "Jump");
    EXPECT_FALSE(a->IsTriggerSet("Jump"));
}

TEST_F(Walker, ResetTriggerWithdrawsIt) {
    a->SetTrigger("Attack");
    Frames(1, 0.1);
    a->SetTrigger("Jump");
    Frames(2, 0.25);
    a->ResetTrigger("Jump");
    // Attack stands at 0.5 s and ends after four of these frames. The other six are spent in Idle,
    // where a trigger still set would start Jump.
    Frames(10, 0.25);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FALSE(a->IsTriggerSet("Jump"));
}

TEST_F(Walker, ExitTimeLeavesTheStateWhenItsClipEnds) {
    a->SetTrigger("Attack");
    Frames(1, 0.01);
    ASSERT_EQ(a->CurrentStateName(), "Attack");
    Frames(5, 0.25);  // 1.25 of 1.5 s
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    // The 0.01 s of the entering frame is not counted: a new state starts at 0 and advances from
    // the next frame on.
    EXPECT_NEAR(a->NormalizedTime(), 1.25f / 1.5f, 1e-5f);
    Frames(1, 0.25);  // exactly at the end
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.0f);
}

TEST_F(Walker, AnyStateTransitionsLeaveEveryStateAndReenterOnlyWhenAllowed) {
    struct Row {
        const char* setup;  // trigger that puts the walker into the state first, or ""
        const char* trigger;
        const char* expected;
        bool restarted;  // the state began again
        bool stillSet;   // the trigger was not taken
    };
    const Row table[] = {
        {"", "Death", "Death", true, false},
        {"Attack", "Death", "Death", true, false},
        {"Death", "Death", "Death", false, true},     // no transition to self by default
        {"Flinch", "Flinch", "Flinch", true, false},  // this one allows it
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.setup) + " then " + row.trigger);
        // This also drops triggers: the third row leaves Death set, and it must not reach the
        // fourth.
        a->SetController(a->controller);  // a fresh start for each row
        if (*row.setup) {
            a->SetTrigger(row.setup);
            Frames(1, 0.01);
        }
        // Half a second in the state makes a restart visible. Death carried on reads about 0.6
        // after the next frame, while a state entered in that frame reads 0.
        Frames(2, 0.25);
        a->SetTrigger(row.trigger);
        Frames(1, 0.1);
        EXPECT_EQ(a->CurrentStateName(), row.expected);
        if (row.restarted) {
            EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.0f);
        } else {
            EXPECT_GT(a->NormalizedTime(), 0.5f);
        }
        EXPECT_EQ(a->IsTriggerSet(row.trigger), row.stillSet);
    }
}

TEST_F(Walker, AnyStateTransitionsAreTriedBeforeTheStatesOwn) {
    // Idle could take either trigger. Death wins although it was set second, and the trigger that
    // lost stays set.
    a->SetTrigger("Attack");
    a->SetTrigger("Death");
    Frames(1, 0.1);
    EXPECT_EQ(a->CurrentStateName(), "Death");
    EXPECT_TRUE(a->IsTriggerSet("Attack"));
}

TEST_F(Walker, NoTransitionsWhileACrossFadeRuns) {
    a->SetTrigger("Jump");
    Frames(1, 0.1);
    ASSERT_TRUE(a->IsInTransition());
    a->SetTrigger("Idle");
    // The fade lasts 0.5 s and is now at 0.2 s, so Idle's trigger has to wait.
    Frames(2, 0.1);
    EXPECT_EQ(a->CurrentStateName(), "Jump");
    EXPECT_TRUE(a->IsTriggerSet("Idle"));
    Frames(3, 0.1);  // the fade has ended: the waiting trigger is taken
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(Walker, TimeScaleZeroFreezesPoseStateAndTriggers) {
    Frames(2, 0.125);
    const glm::vec3 pose = body->transform.LocalPosition();
    // The pose must differ from rest, or the comparison after the freeze would prove nothing.
    ASSERT_GT(pose.y, 0.0f);
    const float t = a->NormalizedTime();
    engine.time.SetTimeScale(0.0f);
    a->SetTrigger("Attack");
    Frames(10, 0.25);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->NormalizedTime(), t);
    EXPECT_EQ(body->transform.LocalPosition(), pose);
    EXPECT_TRUE(a->IsTriggerSet("Attack"));
    engine.time.SetTimeScale(1.0f);
    Frames(1, 0.1);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
}

TEST_F(Walker, DisabledAnimatorStandsStill) {
    Frames(1, 0.125);
    a->SetEnabled(false);
    Frames(4, 0.25);
    EXPECT_NEAR(a->NormalizedTime(), 0.125f, 1e-6f);
    a->SetEnabled(true);
    // The second spent disabled is not caught up: 0.125 s plus this 0.25 s gives 0.375 of Idle's 1
    // s clip.
    Frames(1, 0.25);
    EXPECT_NEAR(a->NormalizedTime(), 0.375f, 1e-6f);
}

TEST_F(Walker, UnknownParametersAreLoggedOnceAndIgnored) {
    animtest::LogCapture log;
    // Repeated writes, and the read of the same name further down, must share a single log line.
    for (int i = 0; i < 3; ++i)
        a->SetFloat("Speed", 1.0f);
    a->SetTrigger("Forwad");  // a float, not a trigger
    EXPECT_FLOAT_EQ(a->GetFloat("Forwad"), 0.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.0f);
    int speedLines = 0;
    for (const auto& l : log.lines)
        speedLines += l.text.find("\"Speed\"") != std::string::npos;
    EXPECT_EQ(speedLines, 1);
    EXPECT_TRUE(log.Contains("\"Forwad\" is not a trigger"));
}

}  // namespace
