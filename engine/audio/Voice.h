#pragma once
// What one mixer channel plays. The channel itself plays a silent carrier,
// looping, and the voice's channel effect writes the clip over it: from its
// compact samples (a mono clip stays mono in memory and is spread over the
// outputs here) or from its stream. Past the end of a clip that does not loop
// the voice gives silence until the engine's clock stops the source, which it
// does at the clip's length as it always has.
//
// Threads: the main thread sets a voice up only while its channel is halted
// and clears it only after halting it again; in between only the mixer's
// thread touches it (the mixer's lock, taken by halting and registering,
// orders the two).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ClipSamples.h"
#include "engine/audio/ClipStream.h"

namespace engine {

class Voice {
public:
    void Play(std::shared_ptr<const ClipSamples> samples, bool loop, int outputChannels);
    void Play(std::unique_ptr<ClipStream> stream, int outputChannels);
    void Clear();
    bool Empty() const { return !samples && !stream; }

    // Frames of 16-bit output at the mixer's rate, interleaved in outputChannels.
    void Fill(int16_t* out, size_t frames);

    // The channel effect (Mix_RegisterEffect); the voice is its argument.
    static void Effect(int channel, void* stream, int bytes, void* voice);

private:
    void Spread(const int16_t* in, int inChannels, int16_t* out, size_t frames) const;

    std::shared_ptr<const ClipSamples> samples;
    size_t cursor = 0;
    bool loop = false;
    std::unique_ptr<ClipStream> stream;
    std::vector<int16_t> scratch;  // the stream's frames before they are spread
    int outputChannels = 2;
};

}  // namespace engine
