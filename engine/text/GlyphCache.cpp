/*
 * Fills glyph entries in two stages, keyed by size and code point. Lookup creates an entry with
 * its advance and missing flag; Rasterised adds the bitmap, which Rasterise trims to its ink and
 * Store hands to the atlas. For a missing code point, the drawing is done once in a shared entry
 * and copied to the one that asked. Both drawing paths build their alpha bytes in one scratch
 * buffer, which must reach the atlas before the next glyph is drawn.
 */
#include "engine/text/GlyphCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Not a code point: the key of the shared glyph for missing ones.
constexpr char32_t MissingGlyphKey = 0x110000;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

GlyphCache::Entry* GlyphCache::Lookup(int pixelSize, char32_t codepoint) {
    // Clamping comes before the key, so sizes 600 and 512 share one entry.
    pixelSize = FontCache::ClampSize(pixelSize);
    const uint64_t key = Key(pixelSize, codepoint);
    if (auto it = entries.find(key); it != entries.end()) return &it->second;
    TTF_Font* font = fonts.Get(pixelSize);
    // A size that fails to open leaves no entry, so the next call tries again.
    if (!font) return nullptr;
    Entry entry;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // If the metrics fail, the entry is still kept, with an advance of 0.
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        entry.glyph.advance = advance;
        entry.minX = minX;
    }
    entry.glyph.missing = TTF_GlyphIsProvided32(font, codepoint) == 0;
    return &entries.emplace(key, entry).first->second;
}

const Glyph* GlyphCache::Metrics(int pixelSize, char32_t codepoint) {
    Entry* entry = Lookup(pixelSize, codepoint);
    return entry ? &entry->glyph : nullptr;
}

const Glyph* GlyphCache::Rasterised(int pixelSize, char32_t codepoint) {
    pixelSize = FontCache::ClampSize(pixelSize);
    Entry* entry = Lookup(pixelSize, codepoint);
    if (!entry) return nullptr;
    if (entry->glyph.rasterised) return &entry->glyph;
    if (!entry->glyph.missing) {
        if (!Rasterise(pixelSize, codepoint, *entry)) return nullptr;
        return &entry->glyph;
    }
    // Every missing code point of a size draws the one shared glyph.
    const uint64_t key = Key(pixelSize, MissingGlyphKey);
    auto it = entries.find(key);
    if (it == entries.end()) {
        // Starts as a copy of the asking entry, which gives the box its advance and the renderer
        // its minX.
        it = entries.emplace(key, *entry).first;
        if (!Rasterise(pixelSize, codepoint, it->second)) {
            // A leftover entry would pass for a drawn glyph on the next request.
            entries.erase(it);
            return nullptr;
        }
        // No width means that nothing with ink was rendered.
        if (it->second.glyph.width == 0) DrawBox(pixelSize, it->second);
    }
    // The copy brings the rasterised flag along, so later calls return early.
    entry->glyph = it->second.glyph;
    return &entry->glyph;
}

int GlyphCache::Kerning(int pixelSize, char32_t left, char32_t right) {
    // Kerning is not cached here: each call goes through the font cache and may open the size.
    TTF_Font* font = fonts.Get(pixelSize);
    return font ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
}

bool GlyphCache::Rasterise(int pixelSize, char32_t codepoint, Entry& entry) {
    TTF_Font* font = fonts.Get(pixelSize);
    if (!font) return false;
    // Set before rendering, so a glyph that turns out blank is not rendered again. False is
    // returned only when the size cannot open.
    entry.glyph.rasterised = true;
    ++rasterisedCount;
    SurfacePtr surface(TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255}));
    if (!surface) return true;  // blank (zero-width) glyphs render nothing
    // In this format alpha is the top byte of each 32-bit pixel, which the shift by 24 relies on.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) return true;
    }
    const auto alphaAt = [&](int x, int y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        uint32_t pixel = 0;
        SDL_memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
        return static_cast<uint8_t>(pixel >> 24);
    };
    // The surface is a line box (pen at the left, baseline at the ascent);
    // only the inked part goes into the atlas.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // Still -1 when no pixel had alpha: the glyph keeps width 0 and page -1.
    if (x1 < 0) return true;
    // Both bounds are inclusive: ink in columns 2 to 9 is 8 wide.
    const int width = x1 - x0 + 1;
    const int height = y1 - y0 + 1;
    scratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            scratch[static_cast<size_t>(y) * width + x] = alphaAt(x0 + x, y0 + y);
    }
    // An outline reaching left of the pen shifts the pen right in the surface. With minX -2 and
    // ink from column 0, penX is 2 and the bearing -2.
    const int penX = std::max(0, -entry.minX);
    entry.glyph.bearingX = x0 - penX;
    // With an ascent of 15 and the first ink in row 4, the top edge is 11 above the baseline.
    entry.glyph.bearingY = TTF_FontAscent(font) - y0;
    Store(entry, width, height, scratch.data(), width);
    return true;
}

void GlyphCache::DrawBox(int pixelSize, Entry& entry) {
    // Within the advance that layout has measured already.
    const int margin = std::max(1, pixelSize / 10);
    // Size 20 with advance 20 has margin 2 and gives a box 10 wide and 14 high, stroke 1, bearing
    // 5. The minimum of 3 leaves a hole inside a stroke of 1.
    const int width = std::max(3, std::min(pixelSize / 2, entry.glyph.advance - 2 * margin));
    const int height = std::max(3, pixelSize * 7 / 10);
    const int stroke = std::max(1, pixelSize / 16);
    // assign clears the buffer, which may still hold the previous glyph.
    scratch.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x < stroke || y < stroke || x >= width - stroke || y >= height - stroke;
            if (edge) scratch[static_cast<size_t>(y) * width + x] = 255;
        }
    }
    entry.glyph.bearingX = std::max(0, (entry.glyph.advance - width) / 2);
    // The box stands on the baseline.
    entry.glyph.bearingY = height;
    Store(entry, width, height, scratch.data(), width);
}

void GlyphCache::Store(Entry& entry, int width, int height, const uint8_t* alpha, int pitch) {
    entry.glyph.width = width;
    entry.glyph.height = height;
    entry.glyph.slot = atlas.Add(width, height, alpha, pitch);
    // The width and height stay set, so the page, not the size, tells whether there is a bitmap.
    if (entry.glyph.slot.page < 0)
        Log::Warning("glyph of " + std::to_string(width) + "x" + std::to_string(height) +
                     " px does not fit an atlas page of " + std::to_string(atlas.PageSize()) + " px");
}

}  // namespace engine
