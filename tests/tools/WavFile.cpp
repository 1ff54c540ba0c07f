/*
 * Loads a 16-bit PCM WAV file and can average its channels into one. ReadWav takes the whole file
 * into memory, checks the RIFF header and walks the chunks, keeping the format and the samples and
 * passing over other chunks. The fmt chunk must come before data, because checking for whole
 * frames needs the channel count. Failure returns no value and puts the reason in the caller's
 * error string.
 */
#include "tests/tools/WavFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace toolstest {
namespace {

// Reads up to four bytes, least significant first: 44 AC in hex gives 0xAC44, or 44100. The caller
// must make sure the bytes exist.
uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool Tag(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::vector<double> WavFile::Mono() const {
    std::vector<double> mono(Frames(), 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples are interleaved, so in stereo sample 5 belongs to frame 2. Dividing by the
        // channel count makes this a mean: 16384 and 0 give 0.25.
        mono[i / static_cast<std::size_t>(channels)] += samples[i] / 32768.0 / channels;
    }
    return mono;
}

std::optional<WavFile> ReadWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return std::nullopt;
    }
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The stored size leaves out the first eight bytes, so a file of 1044 bytes must say 1036.
    if (Le(b, 4, 4) + 8 != b.size()) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::size_t size = Le(b, at + 4, 4);
        std::size_t body = at + 8;
        if (body + size > b.size()) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (Tag(b, at, "fmt ")) {
            if (size < 16) {
                error = "short fmt chunk";
                return std::nullopt;
            }
            wav.format = static_cast<int>(Le(b, body, 2));
            wav.channels = static_cast<int>(Le(b, body + 2, 2));
            wav.sampleRate = static_cast<int>(Le(b, body + 4, 4));
            uint32_t byteRate = Le(b, body + 8, 4);
            uint32_t blockAlign = Le(b, body + 12, 2);
            wav.bitsPerSample = static_cast<int>(Le(b, body + 14, 2));
            // The derived fields must agree: 44100 Hz stereo needs a block of 4 bytes and 176400
            // bytes per second.
            if (wav.format != 1 || wav.bitsPerSample != 16 || wav.channels < 1 ||
                blockAlign != static_cast<uint32_t>(wav.channels * 2) ||
                byteRate != static_cast<uint32_t>(wav.sampleRate) * blockAlign) {
                error = "not consistent 16-bit integer PCM";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat || size % static_cast<std::size_t>(wav.channels * 2) != 0) {
                error = "data chunk before fmt or not whole frames";
                return std::nullopt;
            }
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<int16_t>(Le(b, body + 2 * i, 2));
            }
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) {
        error = "missing fmt or data chunk";
        return std::nullopt;
    }
    return wav;
}

}  // namespace toolstest
