/*
 * Turns resource paths into shared clips and bounds the decoded samples those clips keep. Load
 * resolves a path to a file, looks the file up in the cache and makes a clip only on a miss.
 * Samples are let go in two ways: by age against the use clock when a scene has loaded, and by
 * total size in Trim. Both pass over samples a player still holds, and both leave the clip itself
 * cached, so pointers given out stay valid.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <string>

#include "engine/audio/ClipDecoder.h"
#include "engine/audio/WaveHeader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// First match wins: a WAV beside an OGG of the same name is the one used.
const std::initializer_list<std::string_view> ClipExtensions = {".wav", ".ogg"};

// Held by a player as well as by its clip: letting the clip's copy go would
// free nothing, and the next play would decode a second one.
bool InUse(const AudioClip& clip) {
    // The clip's own pointer counts as one, so anything above that is another holder.
    // HeldSamples() returns a reference; a copy taken here would raise the count and make every
    // decoded clip look in use.
    return clip.HeldSamples().use_count() > 1;
}
}  // namespace

AudioClipLibrary& AudioClipLibrary::Of(Engine& engine) {
    if (AudioClipLibrary* library = engine.Find<AudioClipLibrary>()) return *library;
    return engine.AddService(std::make_unique<AudioClipLibrary>(engine.resources, &engine.scenes));
}

AudioClipLibrary::AudioClipLibrary(Resources& resources, SceneManager* scenes)
    : resources(resources), scenes(scenes) {
    if (!scenes) return;
    // What the new scene asked for while it was built (its sound manager
    // decodes its effects then) is what it plays; the rest can go.
    unloadingSubscription =
        scenes->sceneUnloading.Subscribe([this](const std::string&) { sceneStart = AudioClip::UseClock(); });
    loadedSubscription =
        scenes->sceneLoaded.Subscribe([this](const std::string&) { ReleaseUnusedSince(sceneStart); });
}

AudioClipLibrary::~AudioClipLibrary() {
    if (!scenes) return;
    // Both handlers capture this, so they must be gone before the library is.
    scenes->sceneUnloading.Unsubscribe(unloadingSubscription);
    scenes->sceneLoaded.Unsubscribe(loadedSubscription);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(std::string_view path) {
    auto file = resources.Resolve(path, ClipExtensions);
    if (!file) {
        Log::Error("Sound clip not found: " + std::string(path));
        return nullptr;
    }
    // Folds "." and ".." in the path text without asking the disk.
    const std::filesystem::path key = file->lexically_normal();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    std::optional<WaveHeader> wave;
    if (file->extension() == ".wav") wave = ReadWaveHeader(*file, error);
    if (wave && wave->Streamable()) {
        clip = std::make_shared<const AudioClip>(file->stem().string(), key, *wave);
    } else if (error.empty()) {
        // Reached by files that are not .wav and by a WAV whose header was read but is not
        // streamable. An error from the header read skips it and is the one logged below.
        DecodedClip decoded = DecodeClipFile(*file);
        error = decoded.error;
        if (error.empty())
            clip = std::make_shared<const AudioClip>(file->stem().string(), key, decoded.length,
                                                     std::move(decoded.samples));
    }
    if (!clip) {
        Log::Error("Sound clip " + std::string(path) + " (" + file->string() +
                   ") could not be loaded: " + error);
        return nullptr;
    }
    cache.emplace(key, clip);
    return clip;
}

std::vector<std::shared_ptr<const AudioClip>> AudioClipLibrary::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> out;
    // Going through Load means clips already cached are shared, not made again.
    for (const auto& path : resources.ListFolder(folder, ClipExtensions)) {
        if (auto clip = Load(path)) out.push_back(std::move(clip));
    }
    return out;
}

size_t AudioClipLibrary::DecodedBytes() const {
    size_t bytes = 0;
    for (const auto& entry : cache) {
        if (const auto& samples = entry.second->HeldSamples()) bytes += samples->Bytes();
    }
    return bytes;
}

void AudioClipLibrary::Trim(size_t budget) {
    // Counts samples in use as well, though they cannot be released below, so the total may still
    // exceed the budget at the end.
    size_t held = DecodedBytes();
    if (held <= budget) return;
    std::vector<const AudioClip*> decoded;
    for (const auto& entry : cache) {
        if (entry.second->Decoded() && !InUse(*entry.second)) decoded.push_back(entry.second.get());
    }
    // Oldest use first; a clip decoded at load but never asked for still has use 0 and leads the
    // list.
    std::sort(decoded.begin(), decoded.end(),
              [](const AudioClip* a, const AudioClip* b) { return a->LastUse() < b->LastUse(); });
    for (const AudioClip* clip : decoded) {
        if (held <= budget) break;
        // Subtracted before Release, which drops the samples the size is read from. With a budget
        // of 8 MB and 10 held, releasing clips of 1.5 and 1 leaves 7.5 and the loop ends.
        held -= clip->HeldSamples()->Bytes();
        clip->Release();
    }
}

void AudioClipLibrary::TrimIfDecoded() {
    if (AudioClip::Decodings() == decodingsSeen) return;
    decodingsSeen = AudioClip::Decodings();
    Trim();
}

void AudioClipLibrary::ReleaseUnusedSince(uint64_t since) {
    for (const auto& entry : cache) {
        const AudioClip& clip = *entry.second;
        // The clock shows the last stamp given out, so equal means used before the mark: with
        // since at 40, a clip stamped 40 goes and one stamped 41 stays.
        if (clip.Decoded() && clip.LastUse() <= since && !InUse(clip)) clip.Release();
    }
}

std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("Sound clip " + std::string(path) + " requested with no engine running");
        return nullptr;
    }
    return AudioClipLibrary::Of(*engine).Load(path);
}

// Without an engine the result is the same empty list as for a folder where nothing loads; the
// error logged here tells them apart.
std::vector<std::shared_ptr<const AudioClip>> LoadAllAudioClips(std::string_view folder) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("Sound clips of " + std::string(folder) + " requested with no engine running");
        return {};
    }
    return AudioClipLibrary::Of(*engine).LoadAll(folder);
}

}  // namespace engine
