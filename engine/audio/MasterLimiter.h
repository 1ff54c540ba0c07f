#pragma once
// The last stage of the mix, run on the mixer's thread on every buffer: a
// make-up gain that gives back the headroom the channels were mixed with, and
// a look-ahead peak limiter that keeps the result under a ceiling. The gain
// falls over the look-ahead window before a peak arrives and recovers slowly
// after it, so stacked effects duck together instead of clipping.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class MasterLimiter {
public:
    struct Settings {
        int sampleRate = 44100;
        int channels = 2;
        double makeUpDb = 0.0;
        double ceilingDb = -2.0;
        double lookAheadSeconds = 0.0015;
        double releaseSeconds = 0.12;
    };

    explicit MasterLimiter(const Settings& settings);

    // Interleaved 16-bit frames, in place. The output lags the input by Latency() frames.
    void Process(int16_t* samples, size_t frames);
    size_t Latency() const { return window; }
    int Channels() const { return channels; }
    // The gain applied to the last frame, 1 when not limiting.
    float CurrentGain() const { return lastGain; }

private:
    int channels;
    size_t window;  // look-ahead in frames
    float makeUp;
    float ceiling;
    float releaseCoefficient;
    std::vector<float> delayed;   // window frames of input, interleaved
    std::vector<float> needed;    // window + 1 per-frame gains that would keep each frame under the ceiling
    std::vector<float> smoothed;  // window released gains, averaged into the applied one
    size_t delayPos = 0;
    size_t neededPos = 0;
    size_t smoothPos = 0;
    double smoothSum = 0.0;
    float envelope = 1.0f;
    float lastGain = 1.0f;
};

}  // namespace engine
