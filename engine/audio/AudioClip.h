#pragma once
// A decoded sound: the samples in the mixer's own format, ready to play, plus
// the asset name and length that game code reads. Clips are shared and never
// change; code holds them as std::shared_ptr<const AudioClip>.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

struct Mix_Chunk;

namespace engine {

struct SettingContext;

class AudioClip {
public:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    // chunk may be empty: the clip was measured without an open device and plays silently.
    AudioClip(std::string name, std::filesystem::path file, double lengthSeconds, ChunkPtr chunk);

    // The asset name: the file stem ("Player - Start1").
    const std::string& Name() const { return name; }
    double Length() const { return length; }
    const std::filesystem::path& File() const { return file; }
    // The samples to hand to the mixer; nullptr for a silent clip.
    Mix_Chunk* Chunk() const { return chunk.get(); }
    // For logs: "Level-Up (AudioClip, 1.250 s)".
    std::string ToString() const;

private:
    std::string name;
    std::filesystem::path file;
    double length = 0.0;
    ChunkPtr chunk;
};

// Component settings name a clip by resource path ("Sounds/Button"); null
// clears it. A path that does not load clears it too (the loader logs why).
bool ReadSetting(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, const SettingContext& ctx);

}  // namespace engine
