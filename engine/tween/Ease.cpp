/*
 * Computes easing curves from a progress value. EaseValue handles the ends and passes only values
 * strictly between 0 and 1 to Curve, which picks the formula and shares the power and bounce
 * helpers. Several formulas miss 0 or 1 slightly at the ends, so Curve should be reached through
 * EaseValue.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;
// Overshoot of the back curves (about 10 %), and its stretched form for in-out.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 2.0f * Pi / 3.0f;
constexpr float ElasticPeriodInOut = 2.0f * Pi / 4.5f;

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
// The in curve turned by half a circle: 1 - in(1 - t).
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    // Two half-size curves that meet at 0.5. For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t
    // = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas with the same curvature. As n is d squared, the first reaches 1 at t = 1 / d; the
// added constants make each later arc start and end at 1 as well, dipping to 0.75, 0.9375 and
// 0.984375 in between.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        // Would give 2^-10, about 0.001, at t = 0; EaseValue returns 0 there instead.
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // The square root needs t within 0..1; beyond that its argument turns negative and the
        // result is NaN.
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        // Dips below 0 before rising: t = 0.5 gives about -0.088.
        case Ease::InBack:
            return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack:
            return 1.0f + (BackOvershoot + 1.0f) * Power(t - 1.0f, 3) + BackOvershoot * Power(t - 1.0f, 2);
        case Ease::InOutBack: {
            constexpr float c = BackOvershootInOut;
            if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
            // Runs from -1 to 0 over the second half; at -1 the formula gives 0.5, where the first
            // half ends.
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticPeriod) + 1.0f;
        case Ease::InOutElastic: {
            // Shared by both halves. At t = 0.5 the sine is -1, so either branch gives 0.5 and the
            // curve has no jump.
            const float s = std::sin((20.0f * t - 11.125f) * ElasticPeriodInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only for a value that is not one of the enumerators; it then acts as linear.
    return t;
}

}  // namespace

// The first test is written as !(t > 0) so that a NaN progress also gives 0 instead of spreading
// into the animated value.
float EaseValue(Ease ease, float t) {
    // The ends are pinned so that no curve's rounding keeps a tween off its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

}  // namespace engine
