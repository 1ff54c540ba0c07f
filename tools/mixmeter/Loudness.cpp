/*
 * Measures loudness and peaks of a Signal. Loudness figures share one path: WeightedPower filters
 * the samples, BlockLoudness averages the power over sliding blocks, and the integrated,
 * momentary, short-term, range and share functions gate or compare those blocks. Averages are
 * taken over power, never over decibels, which is why values go back through FromLufs before they
 * are summed. The two peak functions bypass the filters and read the samples directly.
 */
#include "tools/mixmeter/Loudness.h"

#include <algorithm>
#include <cmath>

namespace meter {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Momentary = 0.4;
constexpr double ShortTerm = 3.0;
// In seconds. Measure in Capture.cpp takes every tenth short-term value as one per second, so
// changing this hop means changing that step too.
constexpr double Hop = 0.1;

// A second-order filter whose default coefficients pass the input through. z1 and z2 carry its
// memory from sample to sample, so one instance serves one channel, fed in order. In Run, z1 must
// be updated before z2, because it needs the old z2.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting, designed for any rate from their analogue shapes.
Biquad Shelf(int rate) {
    const double gainDb = 3.999843853973347, q = 0.7071752369554196, hz = 1681.974450955533;
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // lands on hz at whatever rate is given. `high` is the gain at the top as a factor, about
    // 1.585 for 4 dB; the lowest frequencies pass unchanged.
    const double k = std::tan(Pi * hz / rate), high = std::pow(10.0, gainDb / 20.0);
    const double band = std::pow(high, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = (high + band * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - high) / a0;
    f.b2 = (high - band * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad Highpass(int rate) {
    const double q = 0.5003270373238773, hz = 38.13547087602444;
    const double k = std::tan(Pi * hz / rate), a0 = 1.0 + k / q + k * k;
    Biquad f;
    // These three sum to zero, so a constant offset in the signal is removed.
    f.b0 = 1.0;
    f.b1 = -2.0;
    f.b2 = 1.0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

// Per frame: the K-weighted power summed over the channels.
std::vector<double> WeightedPower(const Signal& signal) {
    const std::size_t frames = signal.Frames(), n = static_cast<std::size_t>(signal.channels);
    std::vector<double> power(frames, 0.0);
    for (std::size_t c = 0; c < n; ++c) {
        // Fresh filters for each channel, as memory left from one would leak into the next.
        Biquad shelf = Shelf(signal.rate), high = Highpass(signal.rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = high.Run(shelf.Run(signal.samples[i * n + c]));
            power[i] += y * y;
        }
    }
    return power;
}

// A power of 1.0 reads -0.691. Zero has no logarithm, so it maps to Silence.
double ToLufs(double meanPower) {
    return meanPower > 0.0 ? -0.691 + 10.0 * std::log10(meanPower) : Silence;
}

double FromLufs(double lufs) {
    return std::pow(10.0, (lufs + 0.691) / 10.0);
}

}  // namespace

std::vector<double> BlockLoudness(const Signal& signal, double blockSeconds, double hopSeconds) {
    const auto power = WeightedPower(signal);
    const auto block = static_cast<std::size_t>(std::lround(blockSeconds * signal.rate));
    const auto hop =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(hopSeconds * signal.rate)));
    // Running sums make a block's power one subtraction, so a small hop costs little more than a
    // large one.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i)
        prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> out;
    if (power.empty() || block == 0) return out;
    // A signal shorter than a block still gives one value, averaged as if padded with silence: 1 s
    // in a 3 s block reads about 4.8 dB lower.
    if (power.size() < block) {
        out.push_back(ToLufs(prefix.back() / static_cast<double>(block)));
        return out;
    }
    // Only full blocks count: 10 s in 3 s blocks every 0.1 s give 71 values.
    for (std::size_t at = 0; at + block <= power.size(); at += hop)
        out.push_back(ToLufs((prefix[at + block] - prefix[at]) / static_cast<double>(block)));
    return out;
}

// Gates twice, so pauses do not pull the figure down: the mean of the blocks above -70 sets a
// second gate 10 below it. With equal numbers of blocks at -20 and -40, the first mean is about
// -23, the gate -33, and the result -20.
double IntegratedLufs(const Signal& signal) {
    const auto blocks = BlockLoudness(signal, Momentary, Momentary / 4.0);
    auto meanAbove = [&blocks](double gate) {
        double sum = 0.0;
        std::size_t n = 0;
        for (double l : blocks) {
            if (l > gate) {
                sum += FromLufs(l);
                ++n;
            }
        }
        return n ? ToLufs(sum / static_cast<double>(n)) : Silence;
    };
    const double ungated = meanAbove(-70.0);
    return ungated <= Silence ? Silence : meanAbove(ungated - 10.0);
}

double MaxMomentaryLufs(const Signal& signal) {
    const auto blocks = BlockLoudness(signal, Momentary, 0.01);
    return blocks.empty() ? Silence : *std::max_element(blocks.begin(), blocks.end());
}

std::vector<double> ShortTermLufs(const Signal& signal) {
    return BlockLoudness(signal, ShortTerm, Hop);
}

// The spread between the 10th and 95th percentiles, so a brief extreme hardly moves it. The
// loudest value is never below the mean, so `kept` has at least one entry, and a single one gives
// a range of 0.
double LoudnessRange(const std::vector<double>& shortTerm) {
    std::vector<double> above;
    for (double l : shortTerm)
        if (l > -70.0) above.push_back(l);
    if (above.empty()) return 0.0;
    double sum = 0.0;
    for (double l : above)
        sum += FromLufs(l);
    const double gate = ToLufs(sum / static_cast<double>(above.size())) - 20.0;
    std::vector<double> kept;
    for (double l : above)
        if (l > gate) kept.push_back(l);
    std::sort(kept.begin(), kept.end());
    auto at = [&kept](double p) {
        // Nearest rank: of 101 values, entries 95 and 10 are compared.
        return kept[static_cast<std::size_t>(std::lround(p * static_cast<double>(kept.size() - 1)))];
    };
    return at(0.95) - at(0.10);
}

// Compares powers over just those blocks where the cue reaches cueLufs. All three signals use the
// same block and hop, so one index means one moment, provided they share rate and start; the
// shortest sets the end. A stem with half the power of the whole gives about -3.
double StemShareLu(const Signal& whole, const Signal& stem, const Signal& cue, double cueLufs) {
    const auto w = BlockLoudness(whole, Momentary, Hop);
    const auto s = BlockLoudness(stem, Momentary, Hop);
    const auto c = BlockLoudness(cue, Momentary, Hop);
    double wholeSum = 0.0, stemSum = 0.0;
    for (std::size_t i = 0; i < std::min({w.size(), s.size(), c.size()}); ++i) {
        if (c[i] < cueLufs) continue;
        wholeSum += FromLufs(w[i]);
        if (s[i] > Silence) stemSum += FromLufs(s[i]);
    }
    if (wholeSum <= 0.0) return Silence;
    return stemSum > 0.0 ? 10.0 * std::log10(stemSum / wholeSum) : Silence;
}

double SamplePeakDb(const Signal& signal) {
    float peak = 0.0f;
    for (float s : signal.samples)
        peak = std::max(peak, std::fabs(s));
    return peak > 0.0f ? 20.0 * std::log10(peak) : Silence;
}

// A wave can crest between samples: a sine at a quarter of the rate, sampled 45 degrees off its
// crests, shows 0.707 while its true peak is 1.0, 3 dB higher.
double TruePeakDb(const Signal& signal) {
    // Between each pair of samples, three points of a windowed-sinc interpolation.
    constexpr int Taps = 12, Factor = 4;
    double kernel[Factor][2 * Taps];
    for (int p = 0; p < Factor; ++p) {
        for (int k = 0; k < 2 * Taps; ++k) {
            // The distance from the point between i and i + 1 to sample i - Taps + 1 + k.
            const double x = (Taps - 1 - k) + static_cast<double>(p) / Factor;
            const double sinc = x == 0.0 ? 1.0 : std::sin(Pi * x) / (Pi * x);
            // Fades the kernel to zero 12 samples away, so cutting it off there leaves no step.
            const double window = 0.5 + 0.5 * std::cos(Pi * x / Taps);
            kernel[p][k] = sinc * window;
        }
    }
    const std::size_t frames = signal.Frames(), n = static_cast<std::size_t>(signal.channels);
    double peak = 0.0;
    for (std::size_t c = 0; c < n; ++c) {
        // Samples beyond either end read as 0. The index is signed because the kernel reaches
        // before the first frame.
        auto at = [&](long i) {
            return i < 0 || i >= static_cast<long>(frames)
                       ? 0.0
                       : static_cast<double>(signal.samples[static_cast<std::size_t>(i) * n + c]);
        };
        for (std::size_t i = 0; i < frames; ++i) {
            peak = std::max(peak, std::fabs(at(static_cast<long>(i))));
            // Row 0 would only return the sample itself, which the line above has already taken.
            for (int p = 1; p < Factor; ++p) {
                double y = 0.0;
                for (int k = 0; k < 2 * Taps; ++k)
                    y += kernel[p][k] * at(static_cast<long>(i) - Taps + 1 + k);
                peak = std::max(peak, std::fabs(y));
            }
        }
    }
    return peak > 0.0 ? 20.0 * std::log10(peak) : Silence;
}

// Puts the same sample on both channels. Since channel powers are summed, the result measures
// about 3 dB louder than the single channel would.
Signal DualMono(const std::vector<float>& mono, int rate) {
    Signal s;
    s.rate = rate;
    s.channels = 2;
    s.samples.reserve(mono.size() * 2);
    for (float v : mono) {
        s.samples.push_back(v);
        s.samples.push_back(v);
    }
    return s;
}

}  // namespace meter
