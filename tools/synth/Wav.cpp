/*
 * Builds the whole WAV image in memory, a 44-byte header and then the samples, and writes it to
 * disk in one go.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace synth {
namespace {

constexpr int Channels = 1;
constexpr int BitsPerSample = 16;

// WAV is little-endian whatever the machine is.
void PutLe(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first: 0x1234 in two bytes becomes 34, 12.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Buffer& samples, int rate) {
    const uint32_t blockAlign = Channels * BitsPerSample / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * blockAlign;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header plus the
    // data.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, Channels, 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    PutLe(out, static_cast<uint32_t>(rate) * blockAlign, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, BitsPerSample, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping before scaling keeps loud samples from wrapping round; -1 becomes -32767 and
        // 0.5 becomes 16384.
        long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xffff, 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state, so this one test reports that too.
    return static_cast<bool>(file);
}

}  // namespace synth
