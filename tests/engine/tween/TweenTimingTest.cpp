/*
 * Tests how time turns into values: delays, start values, eases, loops and the choice of clock.
 * Frames are mostly a quarter of a second, so the expected values follow from simple fractions of
 * the duration. Loop tests also record the value at each step end, since a frame may cross such an
 * end without stopping on it. The last test runs the same tween on both clocks, alone and inside a
 * sequence.
 */
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::UpdateType;

TEST_F(TweenTest, DelayThenDurationStartingFromTheValueAtTheStart) {
    float x = 2.0f;
    int completions = 0;
    engine::Tween t = FloatTween(x, 10.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });

    Run(0.25);
    EXPECT_EQ(x, 2.0f);
    x = 6.0f;  // changed during the delay: the tween starts from here
    // Completes the 0.5 s delay, which leaves no time for the tween itself, so x still reads 6.
    // One frame later it is a quarter of the way to 10, which is 7.
    Run(0.25);
    EXPECT_EQ(x, 6.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_TRUE(t.IsPlaying());
    Run(0.25, 2);
    EXPECT_FLOAT_EQ(x, 9.0f);
    EXPECT_EQ(completions, 0);
    Run(0.25);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive()) << "released once complete";
    // One frame more shows that the completion does not repeat and that the system holds on to
    // nothing.
    Run(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(system.ActiveCount(), 0u);
}

TEST_F(TweenTest, FromOverridesTheStartAndEaseShapesTheWay) {
    float x = 100.0f;
    // The second SetEase replaces the linear one from FloatTween, and From hides the 100. Halfway,
    // OutQuint gives 1 - 0.5⁵ = 0.96875.
    FloatTween(x, 1.0f, 1.0f).From(0.0f).SetEase(Ease::OutQuint);
    Run(0.25, 2);
    EXPECT_NEAR(x, 0.96875f, 1e-5f);
    Run(0.25, 2);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, FloatAndCounterHandTheirValuesToTheCallback) {
    std::vector<float> floats;
    std::vector<int> counts;
    Tweens::Float(1.0f, 2.0f, 0.5f, [&](float v) { floats.push_back(v); }).SetEase(Ease::Linear);
    Tweens::Counter(0, 10, 1.0f, [&](int v) { counts.push_back(v); }).SetEase(Ease::Linear);
    Run(0.25, 4);
    EXPECT_EQ(floats, (std::vector<float>{1.5f, 2.0f}));
    // The counter passes 2.5, 5, 7.5 and 10, and halves round up. The float tween ends after two
    // frames and makes no further calls.
    EXPECT_EQ(counts, (std::vector<int>{3, 5, 8, 10}));
}

// One looping run: the value a quarter into the second step, and the value expected at the end of
// each step.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float atOneAndAQuarterSteps;
    std::vector<float> stepEnds;
};

TEST_F(TweenTest, LoopsLandOnTheirStepEndsExactly) {
    // Values whose blend at 1 rounds next to the end in float, a curved ease
    // and frames of 0.1 s that do not sum exactly either.
    const float a = 0.7f, b = 0.1f;
    // A quarter into a step OutQuad gives 0.4375. On the yoyo's way back a quarter has gone, which
    // leaves 0.75 and so 0.9375. Incremental has one whole step behind it, hence 1.4375.
    const LoopCase cases[] = {
        {"restart x3", LoopType::Restart, 3, 0.7f - 0.6f * 0.4375f, {b, b, b}},
        {"yoyo x2", LoopType::Yoyo, 2, 0.7f - 0.6f * 0.9375f, {b, a}},
        {"yoyo x3", LoopType::Yoyo, 3, 0.7f - 0.6f * 0.9375f, {b, a, b}},
        {"incremental x3", LoopType::Incremental, 3, 0.7f - 0.6f * 1.4375f, {b, -0.5f, -1.1f}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        float x = a;
        std::vector<float> ends;
        engine::Tween t =
            FloatTween(x, b, 0.4f).SetEase(Ease::OutQuad).SetLoops(c.loops, c.type).OnStepComplete([&] {
                ends.push_back(x);
            });
        Run(0.1, 5);
        EXPECT_NEAR(x, c.atOneAndAQuarterSteps, 1e-4f);
        // A step takes four frames and five have been run, so this is 3 more frames for two loops
        // and 7 for three.
        Run(0.1, 4 * c.loops - 5);
        EXPECT_FALSE(t.IsActive());
        ASSERT_EQ(ends.size(), c.stepEnds.size());
        for (size_t i = 0; i < ends.size(); ++i) {
            // Incremental ends are sums of offsets and may carry rounding; the other kinds must
            // hit a or b to the bit.
            if (c.type == LoopType::Incremental) {
                EXPECT_NEAR(ends[i], c.stepEnds[i], 1e-5f) << "step " << i;
            } else {
                EXPECT_EQ(ends[i], c.stepEnds[i]) << "step " << i;
            }
        }
        EXPECT_EQ(x, ends.back());
    }
}

TEST_F(TweenTest, AFrameSpanningSeveralStepsStillEndsEachStep) {
    float x = 0.0f;
    std::vector<float> ends;
    engine::Tween t =
        FloatTween(x, 1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ends.push_back(x); });
    Run(0.25);  // two and a half steps
    // Both step ends inside the frame are reported with x at that end, before x moves on to the
    // remaining half step.
    EXPECT_EQ(ends, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying()) << "forever";
}

TEST_F(TweenTest, RealTimeRunsAtTimeScaleZeroAndGameTimeStandsStill) {
    float game = 0.0f, real = 0.0f, gameSeq = 0.0f, realSeq = 0.0f;
    FloatTween(game, 1.0f, 1.0f);
    FloatTween(real, 1.0f, 1.0f).SetUpdate(UpdateType::Unscaled);
    Tweens::NewSequence().Append(FloatTween(gameSeq, 1.0f, 1.0f));
    // The clock is set on the sequence; its item has no setting of its own and follows.
    Tweens::NewSequence().Append(FloatTween(realSeq, 1.0f, 1.0f)).SetUpdate(UpdateType::Unscaled);

    engine.time.SetTimeScale(0.0f);
    Run(0.25, 2);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(gameSeq, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_FLOAT_EQ(realSeq, 0.5f);

    engine.time.SetTimeScale(1.0f);
    // Game time picks up from 0 without the paused half second, while real time just goes on.
    Run(0.25);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(gameSeq, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

}  // namespace
}  // namespace tweentest
