#pragma once
// Sound clips loaded by resource path without extension ("Sounds/Button"):
// the first of .wav, .ogg found under the resource roots. A clip is made once
// and kept for the life of the engine; the cache is keyed by the file, so two
// paths that reach the same file share one clip. A missing or unreadable file
// is logged with its path and gives nullptr (and is tried again next time).
// A 16-bit PCM WAV is only measured here (its header); anything else is decoded
// now, since nothing short of decoding gives its length.
//
// Memory: the clips' decoded samples are a bounded cache. When a scene has
// been loaded, the samples of every clip that neither the new scene's creation
// nor a playing source asked for are let go; and past DecodedBudget bytes the
// least recently used go first. A clip let go decodes again when next played.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Engine;
class Resources;
class SceneManager;

class AudioClipLibrary {
public:
    // Every effect of the game decoded at once stays well under it.
    static constexpr size_t DecodedBudget = 8u << 20;

    // The library of this engine, made on first use.
    static AudioClipLibrary& Of(Engine& engine);

    explicit AudioClipLibrary(Resources& resources, SceneManager* scenes = nullptr);
    ~AudioClipLibrary();
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    std::shared_ptr<const AudioClip> Load(std::string_view path);
    // Every clip directly in the folder ("AudioClip"), in name order; files
    // that do not load are logged and left out.
    std::vector<std::shared_ptr<const AudioClip>> LoadAll(std::string_view folder);
    void Clear() { cache.clear(); }
    size_t CachedCount() const { return cache.size(); }

    // Bytes of samples the library's clips hold now.
    size_t DecodedBytes() const;
    // Lets the least recently used samples go until at most budget bytes are
    // held; samples a player is using are kept. The audio system calls it
    // after every frame that decoded something.
    void Trim(size_t budget = DecodedBudget);
    void TrimIfDecoded();
    // Lets go the samples of clips not used since the use clock stood at
    // since, except those a player is using.
    void ReleaseUnusedSince(uint64_t since);

private:
    Resources& resources;
    SceneManager* scenes;
    int unloadingSubscription = 0;
    int loadedSubscription = 0;
    uint64_t sceneStart = 0;
    uint64_t decodingsSeen = 0;
    std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> cache;
};

// Through the current engine; log and nullptr (or nothing) without one.
std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
std::vector<std::shared_ptr<const AudioClip>> LoadAllAudioClips(std::string_view folder);

}  // namespace engine
