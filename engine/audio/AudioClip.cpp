/*
 * Holds a clip's identity and length and hands out its samples on demand. Samples() reuses what is
 * held while its rate matches the open mixer's; otherwise it decodes the file and keeps the result
 * in place of the old samples.
 */
#include "engine/audio/AudioClip.h"

#include <cstdio>

#include "engine/audio/ClipDecoder.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::filesystem::path file, const WaveHeader& header)
    : name(std::move(name)), file(std::move(file)), length(header.Seconds()), wave(header) {}

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds,
                     std::shared_ptr<const ClipSamples> decoded)
    : name(std::move(name)), file(std::move(file)), length(lengthSeconds), samples(std::move(decoded)) {}

std::string AudioClip::ToString() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", length);
    return name + " (AudioClip, " + seconds + " s)";
}

std::shared_ptr<const ClipSamples> AudioClip::Samples() const {
    // Stamped before the early returns, so a request that yields no samples still counts as a use.
    lastUse = ++useClock;
    if (Streamed()) return nullptr;
    const int rate = OpenMixerFormat().rate;
    if (rate <= 0) return nullptr;
    // Decoded for another device (a test's engine before this one) is decoded again.
    if (samples && samples->Rate() == rate) return samples;
    DecodedClip decoded = DecodeClipFile(file);
    ++decodings;
    if (!decoded.error.empty()) {
        Log::Error("Sound clip " + name + " (" + file.string() + ") could not be decoded: " + decoded.error);
        // What was held has another rate than the mixer's, so it goes too.
        samples.reset();
        return nullptr;
    }
    samples = std::move(decoded.samples);
    return samples;
}

}  // namespace engine
