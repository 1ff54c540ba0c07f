#pragma once
// Easing curves: map a step's progress t (0..1) to the fraction of the way
// from start to end. Every curve gives exactly 0 at t <= 0 and exactly 1 at
// t >= 1, so a finished tween lands on its end value without rounding drift.
// Back and elastic curves leave 0..1 in between (overshoot).
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float EaseValue(Ease ease, float t);

}  // namespace engine
