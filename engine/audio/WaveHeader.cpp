/*
 * Finds the sample format and the data range of a WAV file by walking its chunks, without reading
 * the samples. ReadWaveHeader checks the 12 opening bytes, then reads one 8-byte chunk head at a
 * time, decoding numbers with U32 and U16. The fmt chunk must come before data; unknown chunks are
 * skipped, and the first data chunk ends the walk.
 */
#include "engine/audio/WaveHeader.h"

#include <array>
#include <fstream>

namespace engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;

// Built byte by byte, so the host's byte order does not matter: 44 AC 00 00 gives 44100.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<WaveHeader> ReadWaveHeader(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    WaveHeader header;
    bool haveFormat = false;
    // File offset of the walk. A 16-byte fmt chunk has its head at 12 and its body at 20, so the
    // next head is at 36 and that body at 44.
    uint64_t at = riff.size();
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::string id(chunk.begin(), chunk.begin() + 4);
        const uint32_t size = U32(chunk.data() + 4);
        at += chunk.size();
        if (id == "fmt ") {
            std::array<unsigned char, 40> fmt{};
            const uint32_t wanted = std::min<uint32_t>(size, fmt.size());
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), wanted)) break;
            const uint16_t tag = U16(fmt.data());
            header.channels = U16(fmt.data() + 2);
            header.rate = static_cast<int>(U32(fmt.data() + 4));
            header.bitsPerSample = U16(fmt.data() + 14);
            // The extensible form names its sample format in the first two bytes of its GUID.
            const uint16_t sub = size >= 26 && wanted >= 26 ? U16(fmt.data() + 24) : 0;
            header.integerPcm = tag == FormatPcm || (tag == FormatExtensible && sub == FormatPcm);
            haveFormat = true;
            // Seeks from the body's start, as fmt may be longer than the 40 bytes read; an odd
            // size is followed by a padding byte, so 17 skips 18.
            in.seekg(static_cast<std::streamoff>(at + size + (size & 1u)));
        } else if (id == "data") {
            if (!haveFormat) break;
            header.dataOffset = at;
            in.seekg(0, std::ios::end);
            // A claimed size of 4294967295 in a file of 1044 bytes, with the data at 44, gives
            // 1000.
            const auto fileBytes = static_cast<uint64_t>(in.tellg());
            // A writer that never came back to fill in the size leaves it short or huge.
            header.dataBytes = std::min<uint64_t>(size, fileBytes > at ? fileBytes - at : 0);
            // A rate of 2147483648 or more has turned negative in the int and is refused here too.
            if (header.channels <= 0 || header.rate <= 0 || header.bitsPerSample <= 0) {
                error = "a fmt chunk without channels, rate or sample size";
                return std::nullopt;
            }
            return header;
        } else {
            in.seekg(static_cast<std::streamoff>(at + size + (size & 1u)));
        }
        at += size + (size & 1u);
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

}  // namespace engine
