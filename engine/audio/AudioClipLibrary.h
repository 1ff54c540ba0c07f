#pragma once
// Sound clips loaded by resource path without extension ("Sounds/Button"):
// the first of .wav, .ogg found under the resource roots, decoded once and
// kept for the life of the engine. The cache is keyed by the file, so two
// paths that reach the same file share one clip. A missing or undecodable
// file is logged with its path and gives nullptr (and is tried again next
// time). Load clips after the engine's AudioSystem is added, so that they are
// decoded for the open device. Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Engine;
class Resources;

class AudioClipLibrary {
public:
    // The library of this engine, made on first use.
    static AudioClipLibrary& Of(Engine& engine);

    explicit AudioClipLibrary(Resources& resources) : resources(resources) {}

    std::shared_ptr<const AudioClip> Load(std::string_view path);
    // Every clip directly in the folder ("AudioClip"), in name order; files
    // that do not load are logged and left out.
    std::vector<std::shared_ptr<const AudioClip>> LoadAll(std::string_view folder);
    void Clear() { cache.clear(); }
    size_t CachedCount() const { return cache.size(); }

private:
    Resources& resources;
    std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> cache;
};

// Through the current engine; log and nullptr (or nothing) without one.
std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
std::vector<std::shared_ptr<const AudioClip>> LoadAllAudioClips(std::string_view folder);

}  // namespace engine
