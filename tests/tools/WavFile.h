#pragma once
// A strict reader of PCM WAV files, so the tests judge the bytes the game's
// loader will see rather than trusting the writer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace toolstest {

struct WavFile {
    int format = 0;  // 1 = integer PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    // The samples of all channels as one mono signal in [-1, 1].
    std::vector<double> Mono() const;
};

// Nothing, with the reason in `error`, unless the file is a well-formed
// 16-bit PCM WAV whose chunk sizes agree with the file.
std::optional<WavFile> ReadWav(const std::filesystem::path& path, std::string& error);

}  // namespace toolstest
