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
    double samplePeakDb = kSilence;
    double truePeakDb = kSilence;
    long clippedSamples = 0;  // at full scale
    int secondsWithClipping = 0;
    double integratedLufs = kSilence;
    double loudnessRange = 0.0;
    double quietestShortTermLufs = kSilence;  // of the gated short-term values
    double loudestShortTermLufs = kSilence;
    std::vector<double> shortTermPerSecond;  // one value per second, for a plot
};

// Little-endian interleaved 16-bit samples, no header. Skips `skipSeconds`
// from the start (the device opening before the game runs).
std::optional<Signal> ReadRaw16(const std::filesystem::path& file, int rate, int channels, double skipSeconds,
                                std::string& error);
MixReport Measure(const Signal& signal);
std::string ToJson(const MixReport& report);

}  // namespace meter
