#pragma once
// Turns a WAV or OGG file into a clip's samples. With the mixer open the file
// is decoded and converted to the device format once; without it (no audio
// device, or no audio system yet) a WAV file is only measured, so its length
// is still right and the clip plays silently.
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct DecodedClip {
    AudioClip::ChunkPtr chunk;
    double length = 0.0;
    std::string error;  // empty on success
};

DecodedClip DecodeClipFile(const std::filesystem::path& file);

}  // namespace engine
