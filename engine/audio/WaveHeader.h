#pragma once
// The layout of a WAV file as far as a reader that streams it needs: the
// format of its samples and where they lie. Reading it costs a few small
// reads, so a clip's length is known without decoding it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct WaveHeader {
    int rate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    // Little-endian integer PCM (plain, or the extensible form of it).
    bool integerPcm = false;
    uint64_t dataOffset = 0;
    uint64_t dataBytes = 0;

    int FrameBytes() const { return channels * bitsPerSample / 8; }
    uint64_t Frames() const { return FrameBytes() > 0 ? dataBytes / static_cast<uint64_t>(FrameBytes()) : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
    // What the streaming reader can play without a decoder: 16-bit PCM, mono or stereo.
    bool Streamable() const {
        return integerPcm && bitsPerSample == 16 && (channels == 1 || channels == 2) && rate > 0;
    }
};

// The header of a RIFF WAVE file; nullopt, with the reason in error, when the
// file is no WAV or its fmt or data chunk is missing.
std::optional<WaveHeader> ReadWaveHeader(const std::filesystem::path& file, std::string& error);

}  // namespace engine
