/*
 * Maps CPU pixels to GL textures, with images and glyph pages sharing one map keyed by source
 * address. Each lookup stamps its entry with the frame and uploads only if the stored version or
 * kind no longer fits; Prune later frees by that stamp. Init must run first, since empty sources
 * fall back to the white texture.
 */
#include "engine/render/TextureCache.h"

#include <vector>

namespace engine::gl {
namespace {

// Leaves the new texture bound. Callers must set the minifying filter themselves, because GL's
// default expects mipmaps.
GLuint NewTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t;
}

// Compares control blocks, not addresses, so a new image allocated where a dead one lay does not
// pass for it.
bool SameOwner(const std::weak_ptr<const Image>& a, const std::shared_ptr<const Image>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries)
        glDeleteTextures(1, &e.name);
    if (white) glDeleteTextures(1, &white);
}

void TextureCache::Init() {
    if (white) return;
    white = NewTexture();
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

GLuint TextureCache::ForImage(const std::shared_ptr<const Image>& image, int64_t frame) {
    if (!image) return white;
    const int w = image->Width();
    const int h = image->Height();
    if (w <= 0 || h <= 0) return white;
    // The first sight of an image creates an entry with name 0, which forces the upload below.
    Entry& e = entries[image.get()];
    e.lastUsed = frame;
    // Image versions are unique across the process: an equal version is this very upload.
    if (e.name && !e.glyphs && e.version == image->Version() && SameOwner(e.owner, image)) return e.name;
    if (!e.name) e.name = NewTexture();
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    e.owner = image;
    e.glyphs = false;
    e.version = image->Version();
    e.width = w;
    e.height = h;
    return e.name;
}

GLuint TextureCache::ForGlyphs(const GlyphPage& page, int64_t frame) {
    if (!page.pixels || page.width <= 0 || page.height <= 0) return white;
    Entry& e = entries[page.pixels];
    e.lastUsed = frame;
    if (e.name && e.glyphs && e.version == page.version && e.width == page.width && e.height == page.height) {
        return e.name;
    }
    // New storage is needed for a new texture, a changed size or an entry that last held an image;
    // otherwise the pixels are overwritten in place.
    bool fresh = !e.name || !e.glyphs || e.width != page.width || e.height != page.height;
    if (!e.name) e.name = NewTexture();
    glBindTexture(GL_TEXTURE_2D, e.name);
    // Rows are one byte per pixel and tightly packed: with alignment 4, a page 5 wide would be
    // read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     page.pixels);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_RED, GL_UNSIGNED_BYTE,
                        page.pixels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    e.owner.reset();
    e.glyphs = true;
    e.version = page.version;
    e.width = page.width;
    e.height = page.height;
    return e.name;
}

void TextureCache::Prune(int64_t frame) {
    for (auto it = entries.begin(); it != entries.end();) {
        const Entry& e = it->second;
        // An image entry whose owner expired can never be hit again; glyph entries have no owner.
        bool imageGone = !e.glyphs && e.owner.expired();
        // An entry last used in frame 100 survives frame 700 and goes in frame 701.
        if (frame - e.lastUsed > UnusedFrames || imageGone) {
            glDeleteTextures(1, &it->second.name);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
