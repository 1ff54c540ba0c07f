#pragma once
// Turns a sound file into a clip's samples at the open mixer's rate. A WAV
// file is read and converted by SDL (the converter the mixer's own loader
// uses, so the samples are the ones it made, less its stereo copy); any other
// file goes through the mixer's loader, into the device's format.
// Without an open mixer nothing is decoded: a WAV file is only measured, so
// its length is still right and the clip plays silently.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/ClipSamples.h"

namespace engine {

struct MixerFormat {
    int rate = 0;
    int channels = 0;
};
// The open mixer's rate and channel count; zeros when it is closed.
MixerFormat OpenMixerFormat();

struct DecodedClip {
    std::shared_ptr<const ClipSamples> samples;  // null without a mixer
    double length = 0.0;
    std::string error;  // empty on success
};

// The whole file, decoded now.
DecodedClip DecodeClipFile(const std::filesystem::path& file);

}  // namespace engine
