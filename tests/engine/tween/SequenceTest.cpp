/*
 * Tests how a sequence lays its items on a timeline and plays them. Items are mostly linear tweens
 * of local floats, so a value read after a number of frames tells the position on the timeline. An
 * item takes its start value when playback reaches it, which lets several items drive the same
 * float in a row. The later tests cover loops of the whole timeline, endless items inside it, an
 * ease over it, and the refusal of items after a start.
 */
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

TEST_F(TweenTest, AppendJoinAndInsertPlaceItemsOnTheTimeline) {
    float x = 0.0f, y = 0.0f, z = 5.0f, w = -1.0f;
    int callbacks = 0;
    int completions = 0;
    engine::Sequence s = Tweens::NewSequence()
                             .Append(FloatTween(x, 1.0f, 1.0f))        // 0 .. 1
                             .Join(FloatTween(y, 1.0f, 0.5f))          // 0 .. 0.5, with x
                             .Insert(0.5f, FloatTween(z, 6.0f, 0.5f))  // 0.5 .. 1, append point unchanged
                             .Append(FloatTween(x, 3.0f, 1.0f))        // 1 .. 2, from where x is then
                             .Join(FloatTween(w, 0.0f, 0.25f))         // 1 .. 1.25, with the last append
                             .AppendInterval(0.5f)                     // 2 .. 2.5
                             .AppendCallback([&] { ++callbacks; })
                             .OnComplete([&] { ++completions; });
    // Two appends of 1 s and the interval of 0.5 s; the joined and inserted items end within these
    // and add nothing.
    EXPECT_DOUBLE_EQ(s.Duration(), 2.5);

    Run(0.25);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(z, 5.0f) << "not reached yet";
    // Now at 0.75 s: z is halfway through its half second, from 5 to 6.
    Run(0.25, 2);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(z, 5.5f);
    EXPECT_EQ(w, -1.0f) << "joined to the second append, not to the insert";
    Run(0.25);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(z, 6.0f);
    // Now at 1.5 s: x is halfway from 1 to 3, and w has been done since 1.25 s.
    Run(0.25, 2);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_EQ(w, 0.0f);
    Run(0.25, 2);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(completions, 0);
    // Reaches 2.5 s, where the callback sits at the very end, so it and the completion come in the
    // same frame.
    Run(0.25, 2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, OneLongFrameThroughASequencePlaysItemsInOrder) {
    // Three scales of one value in a row: each starts from where the one before ended.
    float scale = 0.0f;
    // Records the value at each completion, with -1 marking where the callback ran between them.
    std::vector<float> seen;
    Tweens::NewSequence()
        .Append(FloatTween(scale, 1.5f, 0.05f).OnComplete([&] { seen.push_back(scale); }))
        .AppendCallback([&] { seen.push_back(-1.0f); })
        .Append(FloatTween(scale, 0.8f, 0.06f).OnComplete([&] { seen.push_back(scale); }))
        .Append(FloatTween(scale, 1.0f, 0.05f).OnComplete([&] { seen.push_back(scale); }));
    // The items take 0.16 s together, so this one frame runs through the whole sequence.
    Run(0.25);
    EXPECT_EQ(seen, (std::vector<float>{1.5f, -1.0f, 0.8f, 1.0f}));
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(TweenTest, SequenceLoopsReplayOrReverseTheTimeline) {
    struct Case {
        const char* name;
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
        int callbacks;
    };
    // A timeline of 0.8 s, so that frames of 0.25 s cross the loop ends midway.
    const Case cases[] = {
        {"restart", LoopType::Restart, 1.125f, 2.0f, 2},
        {"yoyo", LoopType::Yoyo, 0.875f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        int callbacks = 0, steps = 0;
        // Without auto release the finished sequence stays alive, which the Restart below depends
        // on.
        engine::Sequence s = Tweens::NewSequence()
                                 .AppendCallback([&] { ++callbacks; })
                                 .Append(FloatTween(x, 1.0f, 0.4f))
                                 .Append(FloatTween(x, 2.0f, 0.4f))
                                 .SetLoops(2, c.type)
                                 .SetAutoRelease(false)
                                 .OnStepComplete([&] { ++steps; });
        // At 1.25 s the second pass is 0.45 s in. Restart: the first item is done and the second
        // is 0.05 / 0.4 on its way, 1.125. Yoyo: 0.45 s back from the end is 0.35 s on the
        // timeline, 0.35 / 0.4 = 0.875.
        Run(0.25, 5);
        EXPECT_NEAR(x, c.atOneAndAQuarter, 1e-5f);
        Run(0.25, 2);
        EXPECT_EQ(x, c.atEnd);
        // The yoyo case expects one call, because its second pass runs backwards over the
        // callback.
        EXPECT_EQ(callbacks, c.callbacks) << "callbacks fire when played forward through";
        EXPECT_EQ(steps, 2);
        // Back to the start in one jump: the first item's start value wins.
        s.Restart();
        EXPECT_EQ(x, 0.0f);
        // The callbacks refer to locals of this round, so the kept sequence must not outlive it.
        s.Kill();
    }
}

TEST_F(TweenTest, EndlessNestedLoopsRunInsideTheirSequence) {
    // A pulse back and forth beside a spin that restarts, neither ever ending.
    float pulse = 1.0f, spin = 0.0f;
    engine::Sequence s = Tweens::NewSequence()
                             .Append(FloatTween(pulse, 1.15f, 0.25f).SetLoops(-1, LoopType::Yoyo))
                             .Join(FloatTween(spin, 360.0f, 1.0f).SetLoops(-1, LoopType::Restart))
                             .SetUpdate(engine::UpdateType::Unscaled);
    // With game time stopped, the sequence moves on real time alone, and its nested items move
    // with it.
    engine.time.SetTimeScale(0.0f);
    // 1.25 s is five pulse steps, which end at the top, and one and a quarter spins, 90 degrees.
    Run(0.25, 5);
    EXPECT_EQ(pulse, 1.15f) << "after an odd number of steps";
    EXPECT_FLOAT_EQ(spin, 90.0f);
    // Half a step back from 1.15 towards 1 is 1.075.
    Run(0.125);
    EXPECT_NEAR(pulse, 1.075f, 1e-5f);
    EXPECT_FLOAT_EQ(spin, 135.0f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_TRUE(std::isinf(s.Duration()));
}

TEST_F(TweenTest, SequenceEaseShapesTheWholeTimelineAndUpdatesEveryFrame) {
    float x = 0.0f;
    int updates = 0;
    Tweens::NewSequence().Append(FloatTween(x, 1.0f, 1.0f)).SetEase(Ease::InOutCubic).OnUpdate([&] {
        ++updates;
    });
    Run(0.25);
    // InOutCubic at 0.25 is 4 · 0.25³ = 0.0625; the item is linear and passes the eased time
    // through unchanged.
    EXPECT_FLOAT_EQ(x, 0.0625f);
    Run(0.25, 3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(updates, 4);
}

TEST_F(TweenTest, ItemsCannotBeAddedOnceASequenceOrTheItemHasStarted) {
    int warnings = 0;
    // A refused item shows up as a warning in the log. The sink refers to a local, so it has to be
    // removed before the test returns.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Warning) ++warnings;
    });
    float x = 0.0f, y = 0.0f, z = 0.0f;
    engine::Sequence s = Tweens::NewSequence().Append(FloatTween(x, 1.0f, 1.0f));
    engine::Tween running = FloatTween(z, 1.0f, 1.0f);
    Run(0.25);
    // The two refusals have different causes: here the item is new but the sequence has started,
    // below the sequence is new but the item is running.
    engine::Tween late = FloatTween(y, 1.0f, 1.0f);
    s.Append(late);
    Tweens::NewSequence().Append(running);
    EXPECT_EQ(warnings, 2);
    engine::Log::RemoveSink(sink);
    EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
    Run(0.25);
    EXPECT_FLOAT_EQ(y, 0.25f) << "refused items keep running on their own";
    EXPECT_FLOAT_EQ(z, 0.5f);
}

}  // namespace
}  // namespace tweentest
