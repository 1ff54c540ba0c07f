/*
 * Raises the signal by the make-up gain and holds its peaks under the ceiling. Each frame's needed
 * gain passes through a sliding minimum, a release envelope and a moving average, and the result
 * scales the frame leaving the delay line. The ring positions carry over between calls, so buffers
 * must arrive in order.
 */
#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float FullScale = 32768.0f;

float FromDb(double db) {
    return static_cast<float>(std::pow(10.0, db / 20.0));
}
}  // namespace

// The defaults give a window of 66 frames (0.0015 * 44100, rounded). Gains start at 1 and
// smoothSum at their sum, so the limiter begins at unity.
MasterLimiter::MasterLimiter(const Settings& settings)
    : channels(std::max(1, settings.channels)),
      window(std::max<size_t>(
          1, static_cast<size_t>(std::lround(settings.lookAheadSeconds * settings.sampleRate)))),
      makeUp(FromDb(settings.makeUpDb)),
      ceiling(FromDb(settings.ceilingDb)),
      releaseCoefficient(static_cast<float>(
          std::exp(-1.0 / (std::max(1e-4, settings.releaseSeconds) * settings.sampleRate)))),
      delayed(window * static_cast<size_t>(channels), 0.0f),
      needed(window + 1, 1.0f),
      smoothed(window, 1.0f),
      smoothSum(static_cast<double>(window)) {}

void MasterLimiter::Process(int16_t* samples, size_t frames) {
    const size_t n = static_cast<size_t>(channels);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * n;
        float peak = 0.0f;
        for (size_t c = 0; c < n; ++c)
            peak = std::max(peak, std::fabs(static_cast<float>(frame[c]) / FullScale * makeUp));
        // With a ceiling of 0.794 (-2 dB), a peak of 1.588 needs a gain of 0.5.
        needed[neededPos] = peak > ceiling ? ceiling / peak : 1.0f;
        neededPos = (neededPos + 1) % needed.size();
        // The lowest gain any frame of the look-ahead needs: the averaged gain
        // below then reaches it by the time that frame comes out of the delay.
        const float lowest = *std::min_element(needed.begin(), needed.end());
        // Falls at once but recovers exponentially: with the default release, 0.5 climbs to about
        // 0.82 in 0.12 s.
        envelope = lowest < envelope ? lowest : lowest + (envelope - lowest) * releaseCoefficient;
        smoothSum += static_cast<double>(envelope) - static_cast<double>(smoothed[smoothPos]);
        smoothed[smoothPos] = envelope;
        smoothPos = (smoothPos + 1) % smoothed.size();
        const float gain = std::min(1.0f, static_cast<float>(smoothSum / static_cast<double>(window)));
        lastGain = gain;

        // This slot holds the frame from window frames ago; it is read before the new one replaces
        // it.
        float* line = delayed.data() + delayPos * n;
        for (size_t c = 0; c < n; ++c) {
            const float in = static_cast<float>(frame[c]) / FullScale * makeUp;
            // Rounding in the running sum must never let a sample through above the ceiling.
            const float out = std::clamp(line[c] * gain, -ceiling, ceiling);
            line[c] = in;
            frame[c] = static_cast<int16_t>(std::lround(out * (FullScale - 1.0f)));
        }
        delayPos = (delayPos + 1) % window;
    }
}

}  // namespace engine
