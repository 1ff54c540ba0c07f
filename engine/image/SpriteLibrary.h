#pragma once
// Sprites loaded by resource path without extension ("UI/Icons/Coin"): the
// first of .png, .jpg, .jpeg found under the resource roots, decoded once and
// kept for the life of the engine. The cache is keyed by the file, so two
// paths that reach the same file share one sprite. A missing or undecodable
// file is logged with its path and gives nullptr (and is tried again next time).
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "engine/image/ImageDecoder.h"
#include "engine/image/Sprite.h"

namespace engine {

class Engine;
class Resources;

class SpriteLibrary {
public:
    // The library of this engine, made on first use.
    static SpriteLibrary& Of(Engine& engine);

    explicit SpriteLibrary(Resources& resources) : resources(resources) {}

    // A whole-image sprite with its pivot at the centre, named after the path's last part.
    std::shared_ptr<const Sprite> Load(std::string_view path);
    void SetLimits(const ImageLimits& value) { limits = value; }
    void Clear() { cache.clear(); }
    size_t CachedCount() const { return cache.size(); }

private:
    Resources& resources;
    ImageLimits limits;
    std::map<std::filesystem::path, std::shared_ptr<const Sprite>> cache;
};

// SpriteLibrary::Of(Engine::Current()).Load(path); logs and gives nullptr without an engine.
std::shared_ptr<const Sprite> LoadSprite(std::string_view path);

}  // namespace engine
