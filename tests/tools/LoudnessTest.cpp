// The loudness meter the clips are levelled with and the mix is judged by,
// against signals whose figures are known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tools/mixmeter/Capture.h"
#include "tools/mixmeter/Loudness.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// One channel of a sine at the given peak level, with silence on any other channel.
meter::Signal Tone(double peakDb, double seconds, int rate, int channels = 1, double hz = 1000.0,
                   double phase = 0.0) {
    meter::Signal s;
    s.rate = rate;
    s.channels = channels;
    const auto frames = static_cast<size_t>(seconds * rate);
    const double a = std::pow(10.0, peakDb / 20.0);
    for (size_t i = 0; i < frames; ++i) {
        s.samples.push_back(
            static_cast<float>(a * std::sin(2.0 * Pi * hz * static_cast<double>(i) / rate + phase)));
        for (int c = 1; c < channels; ++c)
            s.samples.push_back(0.0f);
    }
    return s;
}

void Append(meter::Signal& to, const meter::Signal& more) {
    to.samples.insert(to.samples.end(), more.samples.begin(), more.samples.end());
}

TEST(Loudness, AToneReadsItsReferenceLoudnessAtEveryRate) {
    // A 1 kHz sine at -20 dBFS on one channel reads -23 LUFS; on two channels 3 LU more.
    for (int rate : {22050, 44100, 48000}) {
        EXPECT_NEAR(meter::IntegratedLufs(Tone(-20.0, 5.0, rate)), -23.0, 0.15) << rate;
        EXPECT_NEAR(meter::MaxMomentaryLufs(Tone(-20.0, 1.0, rate)), -23.0, 0.15) << rate;
        std::vector<float> mono;
        const auto one = Tone(-20.0, 2.0, rate);
        EXPECT_NEAR(meter::IntegratedLufs(meter::DualMono(one.samples, rate)), -20.0, 0.15) << rate;
    }
    // The K-weighting: low rumble counts for much less than the same level at 1 kHz.
    EXPECT_LT(meter::IntegratedLufs(Tone(-20.0, 5.0, 44100, 1, 30.0)), -23.0 - 5.0);
}

TEST(Loudness, SilenceIsGatedOutAndTheRangeFollowsTheSteps) {
    auto tone = Tone(-20.0, 6.0, 44100);
    Append(tone, Tone(-200.0, 6.0, 44100));
    EXPECT_NEAR(meter::IntegratedLufs(tone), -23.0, 0.2);  // an ungated mean would read 3 LU less

    auto steps = Tone(-20.0, 12.0, 44100);
    Append(steps, Tone(-30.0, 12.0, 44100));
    EXPECT_NEAR(meter::LoudnessRange(meter::ShortTermLufs(steps)), 10.0, 1.0);
    EXPECT_NEAR(meter::LoudnessRange(meter::ShortTermLufs(Tone(-20.0, 12.0, 44100))), 0.0, 0.1);
    EXPECT_EQ(meter::IntegratedLufs(Tone(-200.0, 2.0, 44100)), meter::Silence);
}

TEST(Loudness, TruePeakSeesBetweenTheSamples) {
    // A quarter-rate sine sampled 45 degrees off its crests: every sample at -3 dB, the wave at 0.
    const auto s = Tone(0.0, 0.5, 44100, 1, 44100 / 4.0, Pi / 4.0);
    EXPECT_NEAR(meter::SamplePeakDb(s), -3.01, 0.05);
    EXPECT_NEAR(meter::TruePeakDb(s), 0.0, 0.3);
    const auto low = Tone(-6.0, 0.5, 44100, 1, 100.0);
    EXPECT_NEAR(meter::TruePeakDb(low), meter::SamplePeakDb(low), 0.05);
}

meter::Signal Sum(const meter::Signal& a, const meter::Signal& b) {
    meter::Signal s = a;
    for (size_t i = 0; i < s.samples.size() && i < b.samples.size(); ++i)
        s.samples[i] += b.samples[i];
    return s;
}

TEST(Loudness, TheMusicsShareCountsOnlyWhileTheEffectsAreHeard) {
    // Music at -30 dBFS throughout; an effect 10 dB louder in the last two of four seconds.
    const auto music = Tone(-30.0, 4.0, 44100, 1, 440.0);
    auto effects = Tone(-200.0, 2.0, 44100);
    Append(effects, Tone(-20.0, 2.0, 44100, 1, 1000.0));
    const auto whole = Sum(music, effects);
    // Over the effect's blocks only: the music's power is 1/11 of the whole's (the quiet first
    // half would pull it towards 0 LU). K-weighting lifts 1 kHz a little over 440 Hz.
    EXPECT_NEAR(meter::StemShareLu(whole, music, effects, meter::EffectsHeardLufs), -10.4, 0.6);
    const auto report = meter::Measure(whole, music, effects);
    EXPECT_DOUBLE_EQ(report.musicShareLu, meter::StemShareLu(whole, music, effects, meter::EffectsHeardLufs));
    EXPECT_NE(meter::ToJson(report).find("musicShareLu"), std::string::npos);
    // No effect ever heard: no share to give.
    EXPECT_EQ(meter::StemShareLu(music, music, Tone(-200.0, 4.0, 44100), meter::EffectsHeardLufs),
              meter::Silence);
    EXPECT_EQ(meter::ToJson(meter::Measure(music)).find("musicShareLu"), std::string::npos);
}

TEST(MixCapture, CountsClippedSamplesPerSecondAndSkipsTheStart) {
    const auto file = testsupport::BinaryDir() / "mixmeter-capture-test.raw";
    {
        std::ofstream out(file, std::ios::binary);
        auto put = [&out](int16_t v) {
            out.put(static_cast<char>(v & 0xff));
            out.put(static_cast<char>((v >> 8) & 0xff));
        };
        for (int i = 0; i < 3 * 1000; ++i) {                            // three seconds at 1000 Hz, stereo
            const bool clipped = (i == 500 || i == 2100 || i == 2200);  // in seconds 0 and 2
            put(clipped ? int16_t{32767} : int16_t{1000});
            put(clipped ? int16_t{-32768} : int16_t{-1000});
        }
    }
    std::string error;
    const auto all = meter::ReadRaw16(file, 1000, 2, 0.0, error);
    ASSERT_TRUE(all) << error;
    const auto report = meter::Measure(*all);
    EXPECT_NEAR(report.seconds, 3.0, 1e-9);
    EXPECT_EQ(report.clippedSamples, 6);
    EXPECT_EQ(report.secondsWithClipping, 2);
    EXPECT_NEAR(report.samplePeakDb, 0.0, 0.01);

    const auto late = meter::ReadRaw16(file, 1000, 2, 1.0, error);
    ASSERT_TRUE(late);
    EXPECT_EQ(meter::Measure(*late).clippedSamples, 4);
    EXPECT_FALSE(meter::ReadRaw16(file.string() + ".missing", 1000, 2, 0.0, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
