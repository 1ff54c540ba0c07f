/*
 * Turns a resource path into a shared sprite: the path is resolved to a file, the file is looked
 * up in the cache, and decoding happens on a miss alone. LoadSprite goes through the current
 * engine's library, which is registered as an engine service on first request.
 */
#include "engine/image/SpriteLibrary.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

SpriteLibrary& SpriteLibrary::Of(Engine& engine) {
    if (SpriteLibrary* library = engine.Find<SpriteLibrary>()) return *library;
    return engine.AddService(std::make_unique<SpriteLibrary>(engine.resources));
}

std::shared_ptr<const Sprite> SpriteLibrary::Load(std::string_view path) {
    auto file = resources.Resolve(path, {".png", ".jpg", ".jpeg"});
    if (!file) {
        Log::Error("Sprite not found: " + std::string(path));
        return nullptr;
    }
    // Purely textual: "a/./b.png" and "a/b.png" become one key, without following links.
    const std::filesystem::path key = file->lexically_normal();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    ImageResult decoded = LoadImageFile(*file, limits);
    if (!decoded) {
        Log::Error("Sprite " + std::string(path) + " could not be loaded: " + decoded.error);
        return nullptr;
    }
    auto sprite = MakeSprite(std::move(decoded.image), Sprite::Centre, Resources::AssetName(path));
    // A later hit through another path returns this same object, so the sprite keeps the name of
    // the path that loaded it.
    cache.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<const Sprite> LoadSprite(std::string_view path) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("Sprite " + std::string(path) + " requested with no engine running");
        return nullptr;
    }
    return SpriteLibrary::Of(*engine).Load(path);
}

}  // namespace engine
