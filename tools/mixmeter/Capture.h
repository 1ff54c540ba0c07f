#pragma once
// A captured mix (the raw 16-bit output SDL's disk driver writes) and the
// figures it is judged by.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/mixmeter/Loudness.h"

namespace meter {

struct MixReport {
    double seconds = 0.0;
    double samplePeakDb = Silence;
    double truePeakDb = Silence;
    long clippedSamples = 0;  // at full scale
    int secondsWithClipping = 0;
    double integratedLufs = Silence;
    double loudnessRange = 0.0;
    double quietestShortTermLufs = Silence;  // of the gated short-term values
    double loudestShortTermLufs = Silence;
    std::vector<double> shortTermPerSecond;  // one value per second, for a plot
    // The music's loudness against the whole while effects are heard (LU, negative); Silence
    // when not measured.
    double musicShareLu = Silence;
};

// An effect counts as heard from this momentary loudness of the effects alone.
inline constexpr double EffectsHeardLufs = -35.0;

// Little-endian interleaved 16-bit samples, no header. Skips `skipSeconds`
// from the start (the device opening before the game runs).
std::optional<Signal> ReadRaw16(const std::filesystem::path& file, int rate, int channels, double skipSeconds,
                                std::string& error);
MixReport Measure(const Signal& signal);
// Measure, with the music's share: `music` and `effects` are those parts of `whole`, from the
// same render or capture, sample for sample.
MixReport Measure(const Signal& whole, const Signal& music, const Signal& effects);
std::string ToJson(const MixReport& report);

}  // namespace meter
