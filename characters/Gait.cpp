#include "characters/Gait.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MinRate = 0.25f;
constexpr float MaxRate = 3.0f;

float Rate(float groundSpeed, float strideSpeed) {
    return strideSpeed > 0.0f ? std::clamp(groundSpeed / strideSpeed, MinRate, MaxRate) : 1.0f;
}

}  // namespace

GaitDrive DriveForGroundSpeed(float groundSpeed, const StrideSpeeds& s) {
    const float v = std::isfinite(groundSpeed) ? std::max(groundSpeed, 0.0f) : 0.0f;
    if (s.walk <= 0.0f) return {2.0f, Rate(v, s.run)};  // a run alone
    if (v <= s.walk) return {std::min(1.0f, v / (0.2f * s.walk)), Rate(v, s.walk)};
    if (v >= s.run) return {2.0f, Rate(v, s.run)};
    // Walk and run share one normalised time over the mixed length, so the mix's stride is the
    // length-weighted mean of theirs.
    const float t = (v - s.walk) / (s.run - s.walk);
    const float length = (1.0f - t) * s.walkCycle + t * s.runCycle;
    const float stride = (1.0f - t) * s.walk * s.walkCycle + t * s.run * s.runCycle;
    return {1.0f + t, Rate(v, stride / length)};
}
