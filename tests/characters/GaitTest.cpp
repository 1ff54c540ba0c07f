// The locomotion blend and playback rate for a ground speed: what plays must move its planted
// feet at that speed.
#include "characters/Gait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr StrideSpeeds Strides{2.0f, 0.8f, 8.0f, 0.4f};

// The speed of the feet of what plays: the clips' strides mixed as the animator mixes them (one
// normalised time over the weighted length), at the rate.
float PlayedStrideSpeed(const GaitDrive& d, const StrideSpeeds& s) {
    const float t = std::clamp(d.blend - 1.0f, 0.0f, 1.0f);
    const float length = (1.0f - t) * s.walkCycle + t * s.runCycle;
    return d.rate * ((1.0f - t) * s.walk * s.walkCycle + t * s.run * s.runCycle) / length;
}

TEST(Gait, WhatPlaysStridesAtTheGroundSpeedFromWalkToPastTheRun) {
    for (float v : {2.0f, 3.0f, 5.0f, 7.5f, 8.0f, 12.0f}) {
        const GaitDrive d = DriveForGroundSpeed(v, Strides);
        EXPECT_NEAR(PlayedStrideSpeed(d, Strides), v, 1e-4f) << v;
    }
    EXPECT_FLOAT_EQ(DriveForGroundSpeed(2.0f, Strides).blend, 1.0f);
    EXPECT_FLOAT_EQ(DriveForGroundSpeed(8.0f, Strides).blend, 2.0f);
    EXPECT_FLOAT_EQ(DriveForGroundSpeed(8.0f, Strides).rate, 1.0f);
}

TEST(Gait, StandingStillIdlesAndTheRateStaysInItsRange) {
    struct Case {
        float speed, blend, rate;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.25f},  // turning on the spot is no walk
        {-3.0f, 0.0f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.25f},
        {0.2f, 0.5f, 0.25f},  // a slow creep fades the walk in
        {100.0f, 2.0f, 3.0f},
    };
    for (const Case& c : cases) {
        const GaitDrive d = DriveForGroundSpeed(c.speed, Strides);
        EXPECT_FLOAT_EQ(d.blend, c.blend) << c.speed;
        EXPECT_FLOAT_EQ(d.rate, c.rate) << c.speed;
    }
}

TEST(Gait, ARunAloneFollowsTheSpeed) {
    const StrideSpeeds run{0.0f, 1.0f, 5.0f, 0.4f};
    EXPECT_FLOAT_EQ(DriveForGroundSpeed(5.0f, run).rate, 1.0f);
    EXPECT_FLOAT_EQ(DriveForGroundSpeed(2.5f, run).rate, 0.5f);
    EXPECT_FLOAT_EQ(DriveForGroundSpeed(0.0f, run).rate, 0.25f) << "held by a rock, it still paws";
}

}  // namespace
