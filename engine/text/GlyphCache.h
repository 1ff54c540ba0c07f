#pragma once
// Glyphs by (pixel size, code point): metrics when layout first asks, the
// bitmap in the atlas when a quad first needs it; both are kept, so the same
// text never rasterises twice. Code points the font lacks share one glyph per
// size: the font's .notdef shape, or a drawn box when that is blank.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/FontCache.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

struct Glyph {
    int advance = 0;   // pen advance
    int bearingX = 0;  // pen to the bitmap's left edge
    int bearingY = 0;  // baseline up to the bitmap's top edge
    int width = 0;     // bitmap size; 0 for blank glyphs (spaces)
    int height = 0;
    AtlasSlot slot;        // page -1 until rasterised, and for blank glyphs
    bool missing = false;  // the font has no glyph for the code point
    bool rasterised = false;
};

class GlyphCache {
public:
    GlyphCache(FontCache& fonts, GlyphAtlas& atlas) : fonts(fonts), atlas(atlas) {}

    // Advance and flags, without rasterising; nullptr when the size cannot open.
    const Glyph* Metrics(int pixelSize, char32_t codepoint);
    // Metrics plus bitmap in the atlas; nullptr when the size cannot open.
    const Glyph* Rasterised(int pixelSize, char32_t codepoint);
    // Kerning between two code points at a size (0 without a kerning table).
    int Kerning(int pixelSize, char32_t left, char32_t right);

    uint64_t RasterisedCount() const { return rasterisedCount; }

private:
    struct Entry {
        Glyph glyph;
        int minX = 0;  // the outline's left edge, to find the pen in a rendered bitmap
    };
    static uint64_t Key(int pixelSize, char32_t codepoint) {
        return (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    }
    Entry* Lookup(int pixelSize, char32_t codepoint);
    bool Rasterise(int pixelSize, char32_t codepoint, Entry& entry);
    void DrawBox(int pixelSize, Entry& entry);
    void Store(Entry& entry, int width, int height, const uint8_t* alpha, int pitch);

    FontCache& fonts;
    GlyphAtlas& atlas;
    std::unordered_map<uint64_t, Entry> entries;  // node-based: entries stay put
    std::vector<uint8_t> scratch;
    uint64_t rasterisedCount = 0;
};

}  // namespace engine
