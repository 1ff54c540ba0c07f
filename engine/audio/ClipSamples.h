#pragma once
// A clip's samples as the mixer's channels read them: 16-bit, at the mixer's
// rate, interleaved in the clip's own channel count. A mono clip stays mono
// here and is spread over the outputs as it plays: half the memory of the
// device's stereo form, and a quarter of what the mixer's own loader holds
// while it converts.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ClipSamples {
public:
    ClipSamples(int rate, int channels, std::vector<int16_t> pcm);
    ~ClipSamples();
    ClipSamples(const ClipSamples&) = delete;
    ClipSamples& operator=(const ClipSamples&) = delete;

    int Rate() const { return rate; }
    int Channels() const { return channels; }
    size_t Frames() const { return pcm.size() / static_cast<size_t>(channels); }
    size_t Bytes() const { return pcm.size() * sizeof(int16_t); }
    const int16_t* Data() const { return pcm.data(); }
    // The sample an output channel gets: a mono clip gives every channel the same.
    int16_t At(size_t frame, int channel) const {
        return pcm[frame * static_cast<size_t>(channels) +
                   static_cast<size_t>(channel < channels ? channel : 0)];
    }

    // Bytes of every clip's samples alive in the process, wherever they are held.
    static size_t LiveBytes();

private:
    int rate;
    int channels;
    std::vector<int16_t> pcm;
};

}  // namespace engine
