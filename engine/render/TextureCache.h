#pragma once
// GPU textures for images, sprites' images and glyph pages, uploaded on first
// use and again when their version moves on, and kept while they are used. An entry unused for a while, or
// whose image is gone, is freed, so the cache follows what the game shows.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/image/Image.h"
#include "engine/render/Batch2D.h"
#include "engine/render/GlHeaders.h"

namespace engine::gl {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Needs the GL context.
    void Init();
    GLuint White() const { return white; }
    GLuint ForImage(const std::shared_ptr<const Image>& image, int64_t frame);
    GLuint ForGlyphs(const GlyphPage& page, int64_t frame);
    // Frees entries unused for UnusedFrames frames or whose image is gone.
    void Prune(int64_t frame);
    size_t Size() const { return entries.size(); }

    static constexpr int64_t UnusedFrames = 600;

private:
    struct Entry {
        GLuint name = 0;
        std::weak_ptr<const Image> owner;  // images only
        bool glyphs = false;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };

    GLuint white = 0;
    std::unordered_map<const void*, Entry> entries;
};

}  // namespace engine::gl
