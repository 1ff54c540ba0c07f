#include "audio/MusicDuck.h"

#include <algorithm>

namespace audio {

void MusicDuck::Trigger(float effectSeconds) {
    hold = std::max(hold, std::clamp(effectSeconds, 0.0f, kLongestHold));
}

float MusicDuck::Step(float dt) {
    if (!(dt > 0.0f)) return gain;
    constexpr float range = 1.0f - kDuckedGain;
    if (hold > 0.0f) {
        hold = std::max(0.0f, hold - dt);
        gain = std::max(kDuckedGain, gain - range * dt / kAttackSeconds);
    } else {
        gain = std::min(1.0f, gain + range * dt / kReleaseSeconds);
    }
    return gain;
}

}  // namespace audio
