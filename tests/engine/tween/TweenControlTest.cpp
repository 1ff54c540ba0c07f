/*
 * Tests control of running tweens from outside and from their own callbacks. Pause, resume and
 * kill act on a single handle or on whatever carries an id, and the calls by id return how many
 * top-level tweens they reached. Killing either leaves the values where they are or first jumps to
 * the end and fires the completion. The later tests change tweens in the middle of an update, and
 * use handles after their tween has finished or been released.
 */
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

namespace tweentest {
namespace {

using engine::LoopType;
using engine::Tweens;

// A pulse like the shell's pulsing buttons: a sequence holding one scale-like
// float tween that loops back and forth forever, tagged with an id.
engine::Sequence Pulse(float& x, const char* id) {
    // The loop belongs to the inner tween and the id to the sequence around it, so a call by id
    // has to reach the item through its parent.
    return Tweens::NewSequence().Append(FloatTween(x, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo)).SetId(id);
}

TEST_F(TweenTest, IdPausesResumesAndKillsEveryTweenCarryingIt) {
    float a = 0.0f, b = 0.0f, c = 0.0f, other = 0.0f;
    int completions = 0;
    Pulse(a, "btnAnime");
    Pulse(b, "btnAnime");
    FloatTween(c, 1.0f, 4.0f).SetId("btnAnime").OnComplete([&] { ++completions; });
    FloatTween(other, 1.0f, 4.0f).SetId("other");

    Run(0.25);
    // Three hits: the two sequences, each counted once without its item, and the plain tween.
    EXPECT_EQ(Tweens::Pause("btnAnime"), 3);
    // The paused ones stay at 0.25 s while other goes on to 0.75 s, and 0.75 / 4 = 0.1875.
    Run(0.25, 2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.0625f);
    EXPECT_FLOAT_EQ(other, 0.1875f);

    EXPECT_EQ(Tweens::Resume("btnAnime"), 3);
    // The time spent paused is not made up: a continues from 0.5 and reaches the top now.
    Run(0.25);
    EXPECT_FLOAT_EQ(a, 1.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f) << "on its way back";
    EXPECT_FLOAT_EQ(c, 0.1875f);

    EXPECT_EQ(Tweens::Kill("btnAnime"), 3);
    Run(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.1875f);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(other, 0.375f);
    // Killed tweens no longer answer to their id, and other is the one left in the system.
    EXPECT_EQ(Tweens::Pause("btnAnime"), 0);
    EXPECT_EQ(system.ActiveCount(), 1u);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresTheCompletion) {
    struct Case {
        bool complete;
        float value;
        int completions;
    };
    for (const Case c : {Case{false, 0.25f, 0}, Case{true, 1.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        float x = 0.0f;
        int completions = 0;
        engine::Tween t = FloatTween(x, 1.0f, 1.0f).OnComplete([&] { ++completions; });
        Run(0.25);
        // Without completion x stays at the quarter it had reached; with it, x jumps to 1 and the
        // callback fires at once. The frame afterwards must change neither.
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        Run(0.25);
        EXPECT_EQ(x, c.value);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, KillByIdWithCompleteEndsSequencesAndEndlessLoops) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::vector<const char*> journal;
    Tweens::NewSequence()
        .Append(FloatTween(x, 1.0f, 1.0f))
        .AppendCallback([&] { journal.push_back("callback"); })
        .Append(FloatTween(y, 2.0f, 1.0f))
        .SetId("hide")
        .OnComplete([&] { journal.push_back("sequence"); });
    // An endless tween has no last loop, so completing it means going to the end value of a step,
    // here 3.
    FloatTween(z, 3.0f, 1.0f).SetLoops(-1, LoopType::Restart).SetId("hide").OnComplete([&] {
        journal.push_back("endless");
    });
    Run(0.25);
    // Jumping to the end passes through the rest of the timeline, so the callback in the middle
    // still runs before the sequence's own completion.
    EXPECT_EQ(Tweens::Kill("hide", true), 2);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, 3.0f);
    EXPECT_EQ(journal, (std::vector<const char*>{"callback", "sequence", "endless"}));
}

TEST_F(TweenTest, CallbacksMayKillCreateAndPauseTweensDuringAnUpdate) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f, e = 0.0f;
    // Declared ahead because the callbacks hold these handles by reference; they are assigned
    // before the first frame runs a callback.
    engine::Tween tb;
    engine::Tween td;
    engine::Tween te;
    int aUpdates = 0;
    // a kills b (which comes later in the same update) and pauses e.
    FloatTween(a, 1.0f, 1.0f).OnUpdate([&] {
        ++aUpdates;
        tb.Kill();
        te.Pause();
    });
    tb = FloatTween(b, 1.0f, 1.0f);
    // c kills itself on its first step and makes d, which must wait for the next update.
    engine::Tween tc = FloatTween(c, 1.0f, 0.25f).SetLoops(3).OnStepComplete([&] {
        // Naming tc inside its own initialiser works because the callback first runs in a later
        // frame.
        tc.Kill();
        td = FloatTween(d, 1.0f, 1.0f);
    });
    te = FloatTween(e, 1.0f, 1.0f);

    Run(0.25);
    // Exactly 0 shows that the kill took effect within the same update, before b had its first
    // step.
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(tc.IsActive());
    EXPECT_TRUE(td.IsPlaying());
    EXPECT_EQ(d, 0.0f) << "made during the update: starts on the next one";
    EXPECT_EQ(e, 0.0f);
    EXPECT_FALSE(te.IsPlaying());

    Run(0.25);
    EXPECT_FLOAT_EQ(d, 0.25f);
    EXPECT_EQ(c, 1.0f) << "the remaining loops never ran";
    // Changing other tweens from its callback does not disturb a, which is updated in both frames.
    EXPECT_EQ(aUpdates, 2);
}

TEST_F(TweenTest, ACallbackKillingItsOwnSequenceStopsItMidway) {
    float x = 0.0f, y = 0.0f;
    engine::Sequence s;
    s = Tweens::NewSequence()
            .Append(FloatTween(x, 1.0f, 0.25f).OnComplete([&] { s.Kill(); }))
            .Append(FloatTween(y, 1.0f, 0.25f));
    // Runs 0.75 s, more than the 0.5 s of both items, so y would have reached 1 had the sequence
    // gone on. x is already at its end when the completion runs.
    Run(0.25, 3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, AutoReleaseOffKeepsACompletedTweenForRestart) {
    float x = 0.0f;
    int completions = 0;
    engine::Tween t = FloatTween(x, 1.0f, 0.5f).SetAutoRelease(false).OnComplete([&] { ++completions; });
    Run(0.25, 3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());

    // Puts x back at once, without waiting for a frame, to the start remembered from the first
    // run; x itself stands at 1 here.
    t.Restart();
    EXPECT_EQ(x, 0.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Run(0.25);
    // The completion fires once per run, so the restarted run adds a second.
    EXPECT_EQ(completions, 2);

    t.Kill();
    Run(0.25);
    // A handle to a released tween is safe: everything reads as gone and does nothing.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(t.Duration(), 0.0);
    t.Restart();
    t.Pause();
    t.Complete();
    // Settings on a dead handle can still be chained, but the callback is not taken on: the count
    // stays at 2.
    t.SetLoops(3).OnComplete([&] { ++completions; });
    Run(0.25);
    EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace tweentest
