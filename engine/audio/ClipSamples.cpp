#include "engine/audio/ClipSamples.h"

#include <algorithm>

namespace engine {
namespace {
// Main thread only, like every clip's decoding and release; the mixer's
// thread reads samples but never makes or frees them.
size_t liveBytes = 0;
}  // namespace

ClipSamples::ClipSamples(int rate, int channels, std::vector<int16_t> pcm)
    : rate(rate), channels(std::max(1, channels)), pcm(std::move(pcm)) {
    this->pcm.shrink_to_fit();
    liveBytes += Bytes();
}

ClipSamples::~ClipSamples() {
    liveBytes -= Bytes();
}

size_t ClipSamples::LiveBytes() {
    return liveBytes;
}

}  // namespace engine
