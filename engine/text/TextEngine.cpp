/*
 * Turns UTF-8 text into positioned glyph quads for one font. The constructor opens the font and
 * builds the glyph cache on it and the atlas; if that fails, both pointers stay null and the
 * public calls return empty results. A layout decodes its text once, then Measure fills the shared
 * buffers (metrics, advances, kerns, lines) for one size, Fits and TextHeight read them, and Emit
 * turns them into quads. Emit therefore needs the last Measure to have been for the chosen size.
 */
#include "engine/text/TextEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr int TabSpaces = 4;
// Any size will do for questions about the font's coverage.
constexpr int CoverageProbeSize = 16;

// Control characters and zero-width marks (a byte-order mark at the start of
// a translated text, joiners): no advance and nothing to draw.
bool IsInvisible(char32_t c) {
    // The first range also takes in '\n' and '\t', so Measure has to handle tabs before it asks
    // this.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

TextEngine::TextEngine(const TextEngineConfig& config) : atlas(config.atlasPageSize, config.atlasPadding) {
    auto location = ResolveFont(config.fontFile, error);
    if (location) {
        font = *location;
        fonts = FontCache::Open(font.file, font.faceIndex, error);
    }
    if (!fonts) {
        Log::Error("text: " + error);
        return;
    }
    // Built from the font cache and the atlas, so it comes last here; the member order in the
    // class also destroys it before either of them.
    glyphs = std::make_unique<GlyphCache>(*fonts, atlas);
    Log::Info("text: font " + font.file.string() + (font.family.empty() ? "" : " (" + font.family + ")"));
}

TextEngine::~TextEngine() = default;

TextStats TextEngine::Stats() const {
    TextStats stats;
    if (glyphs) stats.glyphsRasterised = glyphs->RasterisedCount();
    if (fonts) stats.fontSizesOpened = fonts->OpenCount();
    return stats;
}

std::optional<FontMetrics> TextEngine::Metrics(int pixelSize) {
    if (!fonts) return std::nullopt;
    return fonts->Metrics(pixelSize);
}

const Glyph* TextEngine::GlyphFor(int pixelSize, char32_t codepoint) {
    return glyphs ? glyphs->Rasterised(pixelSize, codepoint) : nullptr;
}

bool TextEngine::HasGlyph(char32_t codepoint) {
    if (!glyphs) return false;
    const Glyph* g = glyphs->Metrics(CoverageProbeSize, codepoint);
    return g && !g->missing;
}

TextLayout TextEngine::LayoutText(std::string_view utf8, const TextStyle& style) {
    TextLayout out;
    LayoutText(utf8, style, out);
    return out;
}

bool TextEngine::LayoutText(std::string_view utf8, const TextStyle& style, TextLayout& out) {
    out.Clear();
    out.colour = style.colour;
    if (!glyphs) return false;
    // The code points do not depend on the size, so one decode serves each size tried below.
    DecodeUtf8(utf8, codepoints);

    // Capped (far wider than any screen) so the conversion stays defined for any box from data.
    const int maxWidth = style.wrap && style.box.x > 0.0f ? static_cast<int>(std::min(style.box.x, 1e6f)) : 0;
    int size = FontCache::ClampSize(style.fontSize);
    if (!Measure(size, maxWidth)) return false;
    if (style.bestFit && !Fits(style)) {
        // The largest size that fits; the minimum when none does.
        const int minSize = std::min(FontCache::ClampSize(style.bestFitMinSize), size);
        // Binary search below the size that just failed; it relies on smaller sizes fitting
        // whenever a larger one does. With size 24 and minimum 10 it tries 16, and if that fits
        // 20, then 18 or 22. If the minimum equals the size, hi starts below lo and the loop is
        // skipped.
        int lo = minSize, hi = size - 1, best = minSize;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (!Measure(mid, maxWidth)) return false;
            if (Fits(style)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
        // The last size tried may be one that did not fit: after 18 fits and 19 fails, the buffers
        // still describe 19 and must be filled again for 18.
        if (metrics.pixelSize != size && !Measure(size, maxWidth)) return false;
    }
    out.fontSize = size;
    Emit(style, out);
    out.ok = true;
    return true;
}

// Can fail halfway with the buffers partly filled, so callers must not go on to Fits or Emit after
// false. A '\n' keeps advance 0 and is left to BreakTextLines.
bool TextEngine::Measure(int pixelSize, int maxWidth) {
    auto m = fonts->Metrics(pixelSize);
    if (!m) return false;
    metrics = *m;
    const size_t n = codepoints.size();
    advances.assign(n, 0);
    kerns.assign(n, 0);
    int spaceAdvance = -1;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = codepoints[i];
        if (c == U'\t') {
            if (spaceAdvance < 0) {
                const Glyph* space = glyphs->Metrics(pixelSize, U' ');
                spaceAdvance = space ? space->advance : 0;
            }
            // A tab is a fixed width, not a jump to a tab stop: with a space of 6 pixels it moves
            // the pen by 24 wherever it stands.
            advances[i] = TabSpaces * spaceAdvance;
            continue;
        }
        if (IsInvisible(c)) continue;
        const Glyph* g = glyphs->Metrics(pixelSize, c);
        if (!g) return false;
        advances[i] = g->advance;
        // No kerning next to control or zero-width characters, tabs included.
        if (i > 0 && !IsInvisible(codepoints[i - 1]))
            kerns[i] = glyphs->Kerning(pixelSize, codepoints[i - 1], c);
    }
    BreakTextLines(codepoints, advances, kerns, maxWidth, lines);
    return true;
}

// Spacing applies between lines, not after the last: three lines of height 20 at spacing 1.5 give
// 20 + 2 * 30 = 80. Negative spacing counts as 0, which leaves the height of one line.
int TextEngine::TextHeight(float lineSpacing) const {
    if (lines.empty()) return 0;
    const float step = static_cast<float>(metrics.lineHeight) * std::max(lineSpacing, 0.0f);
    return metrics.lineHeight + Round(static_cast<float>(lines.size() - 1) * step);
}

bool TextEngine::Fits(const TextStyle& style) const {
    if (style.box.y > 0.0f && static_cast<float>(TextHeight(style.lineSpacing)) > style.box.y) return false;
    if (style.box.x > 0.0f) {
        // Needed even with wrapping, since a single glyph wider than the box still gets a line of
        // its own.
        for (const TextLine& line : lines) {
            if (static_cast<float>(line.width) > style.box.x) return false;
        }
    }
    return true;
}

void TextEngine::Emit(const TextStyle& style, TextLayout& out) {
    int width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    const int height = TextHeight(style.lineSpacing);
    out.size = {static_cast<float>(width), static_cast<float>(height)};
    out.lineCount = static_cast<int>(lines.size());

    const float boxWidth = style.box.x > 0.0f ? style.box.x : static_cast<float>(width);
    const float boxHeight = style.box.y > 0.0f ? style.box.y : static_cast<float>(height);
    int top = 0;
    if (style.vertical == VerticalAlign::Middle) top = Round((boxHeight - static_cast<float>(height)) * 0.5f);
    if (style.vertical == VerticalAlign::Bottom) top = Round(boxHeight - static_cast<float>(height));
    const float step = static_cast<float>(metrics.lineHeight) * std::max(style.lineSpacing, 0.0f);
    const float page = static_cast<float>(atlas.PageSize());

    for (size_t k = 0; k < lines.size(); ++k) {
        const TextLine& line = lines[k];
        int pen = 0;
        // Negative when the line is wider than the box; a centred line then sticks out on both
        // sides. With a box of 100 and a line of 60, centring starts the pen at 20.
        const float slack = boxWidth - static_cast<float>(line.width);
        if (style.horizontal == HorizontalAlign::Centre) pen = Round(slack * 0.5f);
        if (style.horizontal == HorizontalAlign::Right) pen = Round(slack);
        // Rounded from k * step rather than summed line by line, so rounding errors do not pile
        // up: a step of 22.5 gives offsets 0, 23, 45, 68.
        const int baseline = top + metrics.ascent + Round(static_cast<float>(k) * step);
        for (size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = codepoints[i];
            // The first glyph's kerning refers to a code point on the previous line, and the line
            // widths leave it out too.
            if (i > line.begin) pen += kerns[i];
            if (!IsInvisible(c) && !IsBreakSpace(c)) {
                const Glyph* g = glyphs->Rasterised(metrics.pixelSize, c);
                // A glyph without an atlas slot gets no quad, but its advance below still moves
                // the pen.
                if (g && g->slot.page >= 0) {
                    GlyphQuad& q = out.quads.emplace_back();
                    q.page = g->slot.page;
                    q.position = {static_cast<float>(pen + g->bearingX),
                                  static_cast<float>(baseline - g->bearingY)};
                    q.size = {static_cast<float>(g->width), static_cast<float>(g->height)};
                    const PixelRect& r = g->slot.rect;
                    q.uvMin = {static_cast<float>(r.x) / page, static_cast<float>(r.y) / page};
                    q.uvMax = {static_cast<float>(r.x + r.width) / page,
                               static_cast<float>(r.y + r.height) / page};
                    q.codepoint = c;
                }
            }
            pen += advances[i];
        }
    }
}

}  // namespace engine
