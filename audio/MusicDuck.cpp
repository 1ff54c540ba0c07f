/*
 * Runs a hold timer and moves the gain linearly towards its floor or back to 1.
 */
#include "audio/MusicDuck.h"

#include <algorithm>

namespace audio {

void MusicDuck::Trigger(float effectSeconds) {
    hold = std::max(hold, std::clamp(effectSeconds, 0.0f, LongestHold));
}

float MusicDuck::Step(float dt) {
    // Written negated so that a NaN dt is refused too.
    if (!(dt > 0.0f)) return gain;
    constexpr float range = 1.0f - DuckedGain;
    if (hold > 0.0f) {
        hold = std::max(0.0f, hold - dt);
        gain = std::max(DuckedGain, gain - range * dt / AttackSeconds);
    } else {
        gain = std::min(1.0f, gain + range * dt / ReleaseSeconds);
    }
    return gain;
}

}  // namespace audio
