// The master bus: the headroom channels are summed at, and the limiter that
// gives it back without letting the sum past its ceiling.
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/MasterLimiter.h"
#include "engine/audio/MixerDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::MasterLimiter;

constexpr int Rate = 44100;

MasterLimiter::Settings Bus(double makeUpDb) {
    MasterLimiter::Settings s;
    s.sampleRate = Rate;
    s.channels = 2;
    s.makeUpDb = makeUpDb;
    s.ceilingDb = -2.0;
    return s;
}

// Stereo frames of a sine with the given amplitude (of full scale) from `from` seconds on, silence before.
std::vector<int16_t> Sine(double amplitude, double seconds, double from = 0.0, double hz = 220.0) {
    const auto frames = static_cast<size_t>(seconds * Rate);
    std::vector<int16_t> out(frames * 2, 0);
    for (size_t i = static_cast<size_t>(from * Rate); i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / Rate);
        out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

double PeakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak / 32768.0;
}

// Processed in the mixer's buffer size, as the post-mix hook sees it.
void RunBuffers(MasterLimiter& limiter, std::vector<int16_t>& s) {
    for (size_t at = 0; at < s.size() / 2; at += engine::MixerDevice::BufferFrames)
        limiter.Process(s.data() + at * 2,
                        std::min<size_t>(engine::MixerDevice::BufferFrames, s.size() / 2 - at));
}

TEST(MasterLimiter, QuietSoundPassesWithTheHeadroomGivenBackAndOnlyDelayed) {
    MasterLimiter limiter(Bus(6.0));
    const auto in = Sine(0.2, 0.2);
    auto out = in;
    RunBuffers(limiter, out);
    const size_t lag = limiter.Latency();
    const double makeUp = std::pow(10.0, 6.0 / 20.0);
    for (size_t i = 0; i + lag < in.size() / 2; i += 7)
        EXPECT_NEAR(out[2 * (i + lag)], in[2 * i] * makeUp, 2.0) << i;
    EXPECT_FLOAT_EQ(limiter.CurrentGain(), 1.0f);
}

TEST(MasterLimiter, StackedEffectsStayUnderTheCeilingWithoutClipping) {
    const double ceiling = std::pow(10.0, -2.0 / 20.0);
    for (double amplitude : {0.6, 0.99}) {  // with +6 dB make-up: 1.5 dB and 6 dB over full scale
        MasterLimiter limiter(Bus(6.0));
        auto s = Sine(amplitude, 0.5, 0.1);
        RunBuffers(limiter, s);
        EXPECT_LE(PeakOf(s), ceiling + 1e-4) << amplitude;
        // Limiting lowers the gain, it does not flatten the wave: clipped, half the samples would sit at
        // the ceiling; limited, only those at the crests.
        const auto atCeiling = std::count_if(
            s.begin(), s.end(), [ceiling](int16_t v) { return std::abs(v) / 32768.0 > ceiling - 0.002; });
        EXPECT_LT(atCeiling, static_cast<long>(s.size() / 20)) << amplitude;
        EXPECT_LT(limiter.CurrentGain(), 1.0f);
    }
}

TEST(MasterLimiter, GainFallsAheadOfASuddenHitAndRecoversAfterIt) {
    MasterLimiter limiter(Bus(0.0));
    // Quiet, then a hit from silence at full scale, then quiet again.
    auto s = Sine(0.3, 1.0, 0.0, 100.0);
    const auto hit = Sine(1.0, 0.05, 0.0, 100.0);
    const size_t hitAt = static_cast<size_t>(0.3 * Rate);
    std::copy(hit.begin(), hit.end(), s.begin() + static_cast<long>(hitAt * 2));
    std::vector<float> gains;
    for (size_t i = 0; i < s.size() / 2; ++i) {
        limiter.Process(s.data() + 2 * i, 1);
        gains.push_back(limiter.CurrentGain());
    }
    const double ceiling = std::pow(10.0, -2.0 / 20.0);
    EXPECT_LE(PeakOf(s), ceiling + 1e-4);
    // No step in the gain: it glides, at most the whole reduction spread over the look-ahead.
    float largestStep = 0.0f;
    for (size_t i = 1; i < gains.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(gains[i] - gains[i - 1]));
    EXPECT_LT(largestStep, 0.3f / static_cast<float>(limiter.Latency()) + 1e-3f);
    EXPECT_GT(gains.back(), 0.998f);  // all but back to a gain of 1 long after the hit
}

TEST(MasterBus, TheMixerSumsWithHeadroom) {
    audiotest::AudioWorld w{audiotest::ScratchDir()};
    ASSERT_TRUE(w.audio->DeviceOpen());
    EXPECT_EQ(Mix_MasterVolume(-1), engine::MixerDevice::HeadroomVolume);
    EXPECT_LT(engine::MixerDevice::HeadroomVolume, MIX_MAX_VOLUME);
}

}  // namespace
