#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <cstdio>

namespace engine {

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    // Safe after the device has closed too: the mixer only frees memory then.
    Mix_FreeChunk(chunk);
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds, ChunkPtr chunk)
    : name(std::move(name)), file(std::move(file)), length(lengthSeconds), chunk(std::move(chunk)) {}

std::string AudioClip::ToString() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", length);
    return name + " (AudioClip, " + seconds + " s)";
}

}  // namespace engine
