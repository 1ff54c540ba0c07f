#pragma once
// The text service: the font, its glyphs in an atlas, and layout of UTF-8
// texts into quads. Add it to the engine with engine.AddService(...); tests
// use it on its own. Main thread only.
//
// Without a usable font (none found, or the font setting names a file that
// is missing or not a font) the service still exists: Ready() is false,
// Error() says why (also logged once as an error), and every layout comes back
// empty with ok = false.
//
// Glyphs are cached per size, so laying out a text again rasterises nothing
// and leaves the atlas untouched. A layout refills the caller's TextLayout,
// keeping its buffer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FontCache.h"
#include "engine/text/FontLocator.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

struct TextEngineConfig {
    // The font file (the --font flag); empty: $SW_FONT, else an installed
    // font that covers Chinese.
    std::filesystem::path fontFile;
    int atlasPageSize = GlyphAtlas::DefaultPageSize;
    int atlasPadding = 1;
};

struct TextStats {
    uint64_t glyphsRasterised = 0;
    uint64_t fontSizesOpened = 0;
};

class TextEngine {
public:
    explicit TextEngine(const TextEngineConfig& config = {});
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    bool Ready() const { return fonts != nullptr; }
    const std::string& Error() const { return error; }
    const FontLocation& Font() const { return font; }

    // Lays out `utf8` into `out` (replaced). False when there is no font.
    bool LayoutText(std::string_view utf8, const TextStyle& style, TextLayout& out);
    TextLayout LayoutText(std::string_view utf8, const TextStyle& style);

    std::optional<FontMetrics> Metrics(int pixelSize);
    // A glyph with its bitmap in the atlas; nullptr without a font.
    const Glyph* GlyphFor(int pixelSize, char32_t codepoint);
    // The font has its own glyph for the code point.
    bool HasGlyph(char32_t codepoint);

    GlyphAtlas& Atlas() { return atlas; }
    const GlyphAtlas& Atlas() const { return atlas; }
    TextStats Stats() const;

private:
    // Fills advances, kerns and lines for one size.
    bool Measure(int pixelSize, int maxWidth);
    bool Fits(const TextStyle& style) const;
    int TextHeight(float lineSpacing) const;
    void Emit(const TextStyle& style, TextLayout& out);

    std::string error;
    FontLocation font;
    GlyphAtlas atlas;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<GlyphCache> glyphs;

    // Per-layout working buffers, kept to spare allocations.
    std::u32string codepoints;
    std::vector<int> advances;
    std::vector<int> kerns;
    std::vector<TextLine> lines;
    FontMetrics metrics;
};

}  // namespace engine
