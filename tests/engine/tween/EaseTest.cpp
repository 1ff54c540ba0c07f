/*
 * Checks EaseValue against a table of expected values at a quarter and half of the way, and then
 * sweeps a range of curves for clamping and continuity at both ends. The table names its curves
 * one by one, while the sweep walks the enum by number and so relies on its values being
 * consecutive.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

// The expected results at progress 0.25 and 0.5. They may leave the range 0 to 1, as InBack and
// OutBack do. For OutCubic the quarter value is 1 - 0.75^3 = 0.578125.
struct EaseCase {
    const char* name;
    Ease ease;
    float quarter;
    float half;
};

// Reference values worked out from the curves' definitions by hand.
const EaseCase Cases[] = {
    {"Linear", Ease::Linear, 0.25f, 0.5f},
    {"InQuad", Ease::InQuad, 0.0625f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
    {"InOutCubic", Ease::InOutCubic, 0.0625f, 0.5f},
    {"OutCubic", Ease::OutCubic, 0.578125f, 0.875f},
    {"OutQuint", Ease::OutQuint, 0.76269531f, 0.96875f},
    {"InOutQuint", Ease::InOutQuint, 0.015625f, 0.5f},
    {"OutCirc", Ease::OutCirc, 0.66143783f, 0.86602540f},
    {"InOutCirc", Ease::InOutCirc, 0.0669873f, 0.5f},
    {"OutSine", Ease::OutSine, 0.38268343f, 0.70710678f},
    {"OutExpo", Ease::OutExpo, 0.82322330f, 0.96875f},
    {"InBack", Ease::InBack, -0.06413656f, -0.08769750f},
    {"OutBack", Ease::OutBack, 0.81740900f, 1.08769750f},
    {"InOutBack", Ease::InOutBack, -0.09968184f, 0.5f},
    {"OutBounce", Ease::OutBounce, 0.47265625f, 0.765625f},
    {"InBounce", Ease::InBounce, 0.02734375f, 0.234375f},
    {"InOutBounce", Ease::InOutBounce, 0.1171875f, 0.5f},
    {"OutElastic", Ease::OutElastic, 0.91161165f, 1.015625f},
};

TEST(EaseTest, CurvesHitTheirReferenceValuesAndPinnedEnds) {
    for (const EaseCase& c : Cases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, so a finished tween lands on its target without a
        // rounding error.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-4f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f);
    }
}

TEST(EaseTest, ProgressOutsideTheStepIsClampedForEveryCurve) {
    // A curve declared after InOutBounce is not reached by this loop unless its end is moved.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.5f), 1.0f);
        // Continuous at the ends: just inside stays near them.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1e-6f), 0.0f, 0.01f);
        // The tolerance leaves room for curves that are steep at an end: OutCirc already reaches
        // about 0.0014 at a progress of 0.000001.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

}  // namespace
