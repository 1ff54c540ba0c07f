#pragma once
// Loudness as a listener hears it (K-weighted, gated, in LUFS), true peak by
// 4x oversampling, and the loudness range: shared by the synthesiser, which
// levels its clips with it, and the mix meter, which judges a captured mix.
#include <cstddef>
#include <vector>

namespace meter {

inline constexpr double Silence = -200.0;

// Interleaved float samples (full scale = 1).
struct Signal {
    int rate = 44100;
    int channels = 2;
    std::vector<float> samples;
    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Loudness of each block of `blockSeconds`, one every `hopSeconds`, ungated.
// A signal shorter than one block gives one block over what there is.
std::vector<double> BlockLoudness(const Signal& signal, double blockSeconds, double hopSeconds);
// Gated over 400 ms blocks (absolute -70, relative -10 LU).
double IntegratedLufs(const Signal& signal);
// The loudest 400 ms: what a short effect is levelled by.
double MaxMomentaryLufs(const Signal& signal);
// 3 s windows every 100 ms.
std::vector<double> ShortTermLufs(const Signal& signal);
// The spread of the short-term loudness, 10th to 95th percentile after gating.
double LoudnessRange(const std::vector<double>& shortTerm);
// How loud `stem` (one part of `whole`, from the same render) is against the whole over the
// momentary blocks in which `cue` (another part) is at least `cueLufs`: energy averages over
// those blocks, in LU (0: the stem is all of it). Silence when no block qualifies.
double StemShareLu(const Signal& whole, const Signal& stem, const Signal& cue, double cueLufs);
double SamplePeakDb(const Signal& signal);
double TruePeakDb(const Signal& signal);

// A mono clip as it plays on both output channels.
Signal DualMono(const std::vector<float>& mono, int rate);

}  // namespace meter
