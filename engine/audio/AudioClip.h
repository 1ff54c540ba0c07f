#pragma once
// A sound as game code holds it: the asset name and length, and the way to its
// samples. Clips are shared and never change for their holders; code holds
// them as std::shared_ptr<const AudioClip>.
//
// Memory: a clip is made from its file's header alone. A short clip is decoded
// on first use (AudioManager does it as its scene is built, so no frame waits
// on it) into compact samples at the mixer's rate, and the clip library may
// let them go again when its scene ends or its budget is spent; the next use
// decodes again. A long clip (music, an ambience bed) is never decoded whole:
// each play streams it from its file. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/ClipSamples.h"
#include "engine/audio/WaveHeader.h"

namespace engine {

struct SettingContext;

class AudioClip {
public:
    // Clips at least this long stream as they play.
    static constexpr double StreamSeconds = 8.0;

    // A clip read from its file when first needed; wave is the file's header.
    AudioClip(std::string name, std::filesystem::path file, const WaveHeader& wave);
    // A clip decoded already (samples may be null: measured without a mixer, it plays silently).
    AudioClip(std::string name, std::filesystem::path file, double lengthSeconds,
              std::shared_ptr<const ClipSamples> samples);

    // The asset name: the file stem ("Player - Start1").
    const std::string& Name() const { return name; }
    double Length() const { return length; }
    const std::filesystem::path& File() const { return file; }
    // For logs: "Level-Up (AudioClip, 1.250 s)".
    std::string ToString() const;

    // Read from its file as it plays (Wave() says where), never decoded whole.
    bool Streamed() const { return wave && wave->Streamable() && length >= StreamSeconds; }
    const std::optional<WaveHeader>& Wave() const { return wave; }

    // The samples at the open mixer's rate, decoded now if they are not held.
    // Nullptr for a streamed clip, without a mixer, or when the file no longer
    // decodes (logged).
    std::shared_ptr<const ClipSamples> Samples() const;
    // Holds decoded samples now.
    bool Decoded() const { return samples != nullptr; }
    // The samples held now, without decoding or counting as a use.
    const std::shared_ptr<const ClipSamples>& HeldSamples() const { return samples; }
    // Lets the samples go; a player that has them keeps its copy alive until it stops.
    void Release() const { samples.reset(); }
    // When Samples() was last asked for, on a clock that counts the asks.
    uint64_t LastUse() const { return lastUse; }
    static uint64_t UseClock() { return useClock; }
    // Decodings so far in the process: a library trims only after one.
    static uint64_t Decodings() { return decodings; }

private:
    std::string name;
    std::filesystem::path file;
    double length = 0.0;
    std::optional<WaveHeader> wave;
    // A cache behind a const face: holders see the same sound whether it is held or decoded again.
    mutable std::shared_ptr<const ClipSamples> samples;
    mutable uint64_t lastUse = 0;
    static inline uint64_t useClock = 0;
    static inline uint64_t decodings = 0;
};

// Component settings name a clip by resource path ("Sounds/Button"); null
// clears it. A path that does not load clears it too (the loader logs why).
bool ReadSetting(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, const SettingContext& ctx);

}  // namespace engine
