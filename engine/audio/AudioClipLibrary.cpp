#include "engine/audio/AudioClipLibrary.h"

#include <string>

#include "engine/audio/ClipDecoder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// First match wins: a WAV beside an OGG of the same name is the one used.
const std::initializer_list<std::string_view> ClipExtensions = {".wav", ".ogg"};
}  // namespace

AudioClipLibrary& AudioClipLibrary::Of(Engine& engine) {
    if (AudioClipLibrary* library = engine.Find<AudioClipLibrary>()) return *library;
    return engine.AddService(std::make_unique<AudioClipLibrary>(engine.resources));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(std::string_view path) {
    auto file = resources.Resolve(path, ClipExtensions);
    if (!file) {
        Log::Error("Sound clip not found: " + std::string(path));
        return nullptr;
    }
    const std::filesystem::path key = file->lexically_normal();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    DecodedClip decoded = DecodeClipFile(*file);
    if (!decoded.error.empty()) {
        Log::Error("Sound clip " + std::string(path) + " (" + file->string() +
                   ") could not be loaded: " + decoded.error);
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(file->stem().string(), key, decoded.length,
                                                  std::move(decoded.chunk));
    cache.emplace(key, clip);
    return clip;
}

std::vector<std::shared_ptr<const AudioClip>> AudioClipLibrary::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> out;
    for (const auto& path : resources.ListFolder(folder, ClipExtensions)) {
        if (auto clip = Load(path)) out.push_back(std::move(clip));
    }
    return out;
}

std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("Sound clip " + std::string(path) + " requested with no engine running");
        return nullptr;
    }
    return AudioClipLibrary::Of(*engine).Load(path);
}

std::vector<std::shared_ptr<const AudioClip>> LoadAllAudioClips(std::string_view folder) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("Sound clips of " + std::string(folder) + " requested with no engine running");
        return {};
    }
    return AudioClipLibrary::Of(*engine).LoadAll(folder);
}

}  // namespace engine
