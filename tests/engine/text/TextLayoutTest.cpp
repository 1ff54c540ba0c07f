// Layout with the real font: quads, wrapping, newlines, alignment, best fit,
// damaged UTF-8, glyph caching and the atlas pages behind the quads.
#include "engine/text/TextEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"
#include "tests/engine/text/TextTestSupport.h"

namespace {

using engine::GlyphQuad;
using engine::HorizontalAlign;
using engine::TextEngine;
using engine::TextEngineConfig;
using engine::TextLayout;
using engine::TextStyle;
using engine::VerticalAlign;

constexpr int Size = 24;

// GoogleTest builds a new fixture object for every test, so each one starts with its own engine,
// glyph cache and atlas, and counts from one test do not leak into the next.
class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the helpers below can
    // dereference glyph pointers without a check of their own.
    void SetUp() override { ASSERT_TRUE(text.Ready()) << text.Error(); }

    // Wrapping, alignment and best fit stay at their defaults; tests that need them set them on
    // the returned copy.
    TextStyle Style(float width = 0.0f, float height = 0.0f) const {
        TextStyle s;
        s.fontSize = Size;
        s.box = {width, height};
        return s;
    }
    // GlyphFor rasterises a glyph that is not cached yet, so even measuring with this helper can
    // change the atlas and its statistics.
    int Advance(char32_t c, int size = Size) { return text.GlyphFor(size, c)->advance; }
    // A plain sum of advances without kerning. Where a test equates a layout's width with it, the
    // layout has to add up plain advances too.
    int Advance(std::u32string_view s, int size = Size) {
        int total = 0;
        for (char32_t c : s)
            total += Advance(c, size);
        return total;
    }
    // Pen position and baseline a quad was drawn from.
    float PenX(const GlyphQuad& q, int size = Size) {
        // The bearing is the distance from the pen to the left edge of the ink, so taking it away
        // gives the pen back: a quad at x 13 with bearing 2 was drawn from pen 11.
        return q.position.x - text.GlyphFor(size, q.codepoint)->bearingX;
    }
    float Baseline(const GlyphQuad& q, int size = Size) {
        // The bearing counts upwards from the baseline to the top of the ink while y grows
        // downwards, hence the addition: a top at 4 with bearing 18 gives baseline 22.
        return q.position.y + static_cast<float>(text.GlyphFor(size, q.codepoint)->bearingY);
    }
    // Built from the quads alone, so characters that draw nothing, such as spaces and newlines,
    // are missing from the result.
    static std::u32string Codepoints(const TextLayout& layout) {
        std::u32string out;
        for (const GlyphQuad& q : layout.quads)
            out += q.codepoint;
        return out;
    }
    // Distinct baselines, top to bottom.
    std::vector<float> Baselines(const TextLayout& layout, int size = Size) {
        std::vector<float> out;
        for (const GlyphQuad& q : layout.quads) {
            const float b = Baseline(q, size);
            // Exact float comparison, so glyphs of one line must agree on their baseline to the
            // last bit. A blank line has no quads and adds no entry.
            if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The font path is given as a setting, so the font variable does not choose the font for these
    // tests.
    TextEngine text{TextEngineConfig{.fontFile = texttest::CjkFontFile()}};
};

TEST_F(TextLayoutTest, MixedChineseAndEnglishGiveOneQuadPerVisibleGlyph) {
    // Zero-width marks (a byte-order mark, a zero-width space) draw nothing.
    const TextLayout layout = text.LayoutText("\uFEFF生存 Survival\u200B 123", Style());
    ASSERT_TRUE(layout.ok);
    EXPECT_EQ(Codepoints(layout), U"生存Survival123");
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_EQ(layout.fontSize, Size);
    const auto metrics = text.Metrics(Size);
    ASSERT_TRUE(metrics);
    EXPECT_EQ(layout.size.y, static_cast<float>(metrics->lineHeight));
    // The spaces have no quads but still count towards the width, while the two zero-width marks
    // add nothing.
    EXPECT_EQ(layout.size.x, static_cast<float>(Advance(U"生存 Survival 123")));

    for (size_t i = 0; i < layout.quads.size(); ++i) {
        const GlyphQuad& q = layout.quads[i];
        EXPECT_GT(q.size.x, 0.0f);
        EXPECT_GT(q.size.y, 0.0f);
        EXPECT_GE(q.position.y, 0.0f);
        EXPECT_LE(q.position.y + q.size.y, layout.size.y);
        // The first baseline lies one ascent below the top of the block, and Chinese and Latin
        // glyphs share it.
        EXPECT_EQ(Baseline(q), static_cast<float>(metrics->ascent));
        EXPECT_GE(q.uvMin.x, 0.0f);
        // Texture coordinates are fractions of the page, so they stay within 0 and 1 and span a
        // real area.
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
        EXPECT_LE(q.uvMax.x, 1.0f);
        EXPECT_LE(q.uvMax.y, 1.0f);
        if (i > 0) {
            // Pens are compared rather than quad edges, because the bearings shift the ink
            // differently for each glyph.
            EXPECT_GT(PenX(q), PenX(layout.quads[i - 1])) << i;
        }
        // Capitals and digits sit on the baseline; the ink decides, not the metrics.
        if (std::u32string_view(U"S123").find(q.codepoint) != std::u32string_view::npos) {
            // One pixel is allowed because round shapes such as S and 3 may dip slightly below the
            // baseline.
            EXPECT_NEAR(q.position.y + q.size.y, static_cast<float>(metrics->ascent), 1.0f) << i;
            // Capitals and digits are expected to rise about 0.7 of the font size: 16.8 pixels at
            // size 24, give or take 2.4, so between 14.4 and 19.2.
            EXPECT_NEAR(q.position.y, static_cast<float>(metrics->ascent) - 0.7f * Size, 0.1f * Size) << i;
        }
        EXPECT_GT(text.GlyphFor(Size, q.codepoint)->advance, 0);
    }
    for (char32_t latin : U"Survival123") {
        // Looping over a string literal also visits its terminating zero, which is not a character
        // to measure.
        if (latin == 0) continue;
        EXPECT_GT(Advance(U'生'), Advance(latin));
    }
    // The ideograph quads are wider than any Latin one here.
    EXPECT_GT(std::min(layout.quads[0].size.x, layout.quads[1].size.x), layout.quads[2].size.x);
}

TEST_F(TextLayoutTest, WrapsLatinAtSpacesChineseBetweenCharactersAndLongWordsWhereTheyMust) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        int lines;  // 0: more than one, as many as the glyphs need
    };
    // Box widths are derived from the font's own advances, so the expected line counts do not
    // depend on which font is installed.
    const float word = static_cast<float>(Advance(U"Survival"));
    const float ideograph = static_cast<float>(Advance(U'生'));
    // A box of 2.5 ideographs holds two, so six need three lines. In the mixed case, the two
    // ideographs, a space and the word exceed word + ideograph, and so do the word, a space and
    // one more ideograph, which leaves three lines.
    const Case cases[] = {
        {"two words, room for one", "Survival Survival", word + 2, 2},
        {"two words, room for both", "Survival Survival", static_cast<float>(Advance(U"Survival Survival")),
         1},
        {"ideographs, two per line", "生存生存生存", ideograph * 2.5f, 3},
        {"a word longer than the box", "Supercalifragilistic", word / 2, 0},
        {"mixed", "生存 Survival 生存", word + ideograph, 3},
    };
    for (const Case& c : cases) {
        // A box height of 0 must not cut anything off: the checks below still expect every visible
        // character.
        TextStyle style = Style(c.width, 0.0f);
        style.wrap = true;
        const TextLayout layout = text.LayoutText(c.text, style);
        ASSERT_TRUE(layout.ok) << c.name;
        if (c.lines > 0) {
            EXPECT_EQ(layout.lineCount, c.lines) << c.name;
        } else {
            // How many pieces the long word breaks into depends on the glyph widths, so the exact
            // number is left open.
            EXPECT_GT(layout.lineCount, 1) << c.name;
        }
        // As many distinct baselines as lines means that no line is blank and no two lines are
        // drawn over each other.
        EXPECT_EQ(static_cast<int>(Baselines(layout).size()), layout.lineCount) << c.name;
        EXPECT_LE(layout.size.x, c.width) << c.name;
        // Every line starts at the left edge, and no glyph pokes out to the right.
        for (const GlyphQuad& q : layout.quads) {
            // The whole advance has to fit, not just the ink, so the pen position after the last
            // glyph also stays inside the box.
            EXPECT_LE(PenX(q) + static_cast<float>(Advance(q.codepoint)), c.width) << c.name;
        }
        // Nothing is lost or reordered by wrapping.
        std::u32string visible;
        // Spaces are left out of the expectation because they produce no quads.
        for (char32_t ch : engine::DecodeUtf8(c.text))
            if (ch != U' ') visible += ch;
        EXPECT_EQ(Codepoints(layout), visible) << c.name;
    }
    // Without wrapping, the same text stays on one line past the box.
    TextStyle style = Style(word / 2, 0.0f);
    // The style leaves wrapping at its default, so a box of half a word has no effect on the line
    // count.
    EXPECT_EQ(text.LayoutText("Supercalifragilistic Survival", style).lineCount, 1);
}

TEST_F(TextLayoutTest, NewlinesStartLinesOneLineHeightApart) {
    const auto metrics = text.Metrics(Size);
    ASSERT_TRUE(metrics);
    const float lineHeight = static_cast<float>(metrics->lineHeight);
    const TextLayout layout = text.LayoutText("生存\nSurvival\n\n123", Style());
    // The empty line between the two adjacent newlines counts as a line and takes its full height.
    EXPECT_EQ(layout.lineCount, 4);
    EXPECT_EQ(layout.size.y, 4 * lineHeight);
    // Three baselines for four lines: the third line is empty and has no quads, so the last
    // baseline sits three line heights below the first.
    EXPECT_EQ(Baselines(layout), (std::vector<float>{static_cast<float>(metrics->ascent),
                                                     static_cast<float>(metrics->ascent) + lineHeight,
                                                     static_cast<float>(metrics->ascent) + 3 * lineHeight}));
    EXPECT_EQ(PenX(layout.quads[0]), 0.0f);
    // Quad 2 is the S that opens the second line, after the two ideographs of the first; the pen
    // must have returned to the left edge.
    EXPECT_EQ(PenX(layout.quads[2]), 0.0f);

    TextStyle spaced = Style();
    spaced.lineSpacing = 1.5f;
    const TextLayout wide = text.LayoutText("a\nb", spaced);
    // The step between lines is rounded to whole pixels. With a line height of 35, 1.5 * 35 = 52.5
    // becomes 53.
    EXPECT_EQ(Baselines(wide)[1] - Baselines(wide)[0], std::round(1.5f * lineHeight));
    // Spacing applies between lines and not after the last: with a line height of 35 the block is
    // 35 + 53 = 88 high, not 106.
    EXPECT_EQ(wide.size.y, lineHeight + std::round(1.5f * lineHeight));
}

TEST_F(TextLayoutTest, AlignsInBothAxesIgnoringTrailingSpaces) {
    constexpr float BoxW = 300.0f, BoxH = 100.0f;
    const auto metrics = text.Metrics(Size);
    ASSERT_TRUE(metrics);
    const float width = static_cast<float>(Advance(U"Survival"));
    const float height = static_cast<float>(metrics->lineHeight);
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float penX;
        float top;
    };
    // Centred positions are rounded to whole pixels. A text 85 wide in a box of 300 would start at
    // 107.5 and is placed at 108; aligned right it starts at 215.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Centre, VerticalAlign::Top, std::round((BoxW - width) / 2), 0},
        {HorizontalAlign::Right, VerticalAlign::Top, BoxW - width, 0},
        {HorizontalAlign::Left, VerticalAlign::Middle, 0, std::round((BoxH - height) / 2)},
        {HorizontalAlign::Centre, VerticalAlign::Middle, std::round((BoxW - width) / 2),
         std::round((BoxH - height) / 2)},
        {HorizontalAlign::Right, VerticalAlign::Bottom, BoxW - width, BoxH - height},
        {HorizontalAlign::Centre, VerticalAlign::Bottom, std::round((BoxW - width) / 2), BoxH - height},
    };
    // Both strings must give identical positions, so trailing spaces may not push centred or
    // right-aligned text to the left.
    for (const std::string s : {"Survival", "Survival   "}) {
        for (const Case& c : cases) {
            TextStyle style = Style(BoxW, BoxH);
            style.horizontal = c.h;
            style.vertical = c.v;
            const TextLayout layout = text.LayoutText(s, style);
            ASSERT_FALSE(layout.quads.empty());
            // This number only labels the case in failure messages.
            const int id = static_cast<int>(c.h) * 3 + static_cast<int>(c.v);
            EXPECT_EQ(PenX(layout.quads.front()), c.penX) << s << " case " << id;
            EXPECT_EQ(Baseline(layout.quads.front()), c.top + static_cast<float>(metrics->ascent))
                << s << " case " << id;
            // The reported width leaves out the trailing spaces as well, so it is the same for
            // both strings.
            EXPECT_EQ(layout.size.x, width) << s;
        }
    }
    // Lines of a block align one by one.
    TextStyle style = Style(BoxW, BoxH);
    style.horizontal = HorizontalAlign::Right;
    const TextLayout block = text.LayoutText("ab\nSurvival", style);
    // Quad 1 is the b that ends the short first line. Its advance ends at the box edge just as the
    // longer line's does, so lines are not shifted together as one block.
    EXPECT_EQ(PenX(block.quads[1]) + static_cast<float>(Advance(U'b')), BoxW);
    EXPECT_EQ(PenX(block.quads.back()) + static_cast<float>(Advance(U'l')), BoxW);
}

TEST_F(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFits) {
    const std::string line = "Survival of the fittest";
    TextStyle style = Style(150.0f, 40.0f);
    style.fontSize = 48;
    style.bestFit = true;
    style.bestFitMinSize = 6;
    const TextLayout fitted = text.LayoutText(line, style);
    ASSERT_TRUE(fitted.ok);
    EXPECT_LT(fitted.fontSize, 48);
    EXPECT_LE(fitted.size.x, 150.0f);
    EXPECT_LE(fitted.size.y, 40.0f);
    TextStyle bigger = style;
    bigger.bestFit = false;
    bigger.fontSize = fitted.fontSize + 1;
    // The same text one size larger, without best fit, has to overflow in at least one direction.
    // That proves the fitted size is the largest, not just one that fits.
    const TextLayout tooBig = text.LayoutText(line, bigger);
    EXPECT_TRUE(tooBig.size.x > 150.0f || tooBig.size.y > 40.0f);
    // Glyphs come from the fitted size.
    EXPECT_EQ(text.GlyphFor(fitted.fontSize, U'S')->width, static_cast<int>(fitted.quads[0].size.x));

    // With wrapping it may use more lines instead of a smaller size.
    TextStyle wrapped = style;
    wrapped.wrap = true;
    // The width stays the same and the height triples, so a larger size is possible only by using
    // more lines.
    wrapped.box = {150.0f, 120.0f};
    const TextLayout paragraph = text.LayoutText(line, wrapped);
    EXPECT_GT(paragraph.lineCount, 1);
    // A layout that shrank the text to a single line first and wrapped afterwards would give no
    // larger size than before and fail here.
    EXPECT_GT(paragraph.fontSize, fitted.fontSize);
    EXPECT_LE(paragraph.size.y, 120.0f);

    // Text that fits keeps its size; text that cannot fit gets the minimum.
    style.fontSize = 12;
    EXPECT_EQ(text.LayoutText("ok", style).fontSize, 12);
    style.fontSize = 48;
    // To fit, 200 letters would have to be at most 150 / 200 = 0.75 pixels wide each, which they
    // are not at size 6. The minimum is returned even though the text still overflows.
    EXPECT_EQ(text.LayoutText(std::string(200, 'W'), style).fontSize, 6);
}

TEST_F(TextLayoutTest, DamagedUtf8ShowsReplacementGlyphs) {
    // The literal is split after the first escape because b is a hex digit and would otherwise be
    // read as part of it.
    const TextLayout layout = text.LayoutText(
        "a\x80"
        "b\xE7\x94",
        Style());
    ASSERT_TRUE(layout.ok);
    // The stray continuation byte becomes one replacement, and the two bytes of the unfinished
    // character at the end together become one.
    EXPECT_EQ(Codepoints(layout), U"a\uFFFDb\uFFFD");
}

TEST_F(TextLayoutTest, MissingGlyphsShareOneVisibleShape) {
    const TextLayout layout = text.LayoutText("\uE000x\uE001", Style());
    ASSERT_EQ(layout.quads.size(), 3u);
    const GlyphQuad& a = layout.quads[0];
    const GlyphQuad& b = layout.quads[2];
    EXPECT_GT(a.size.x, 0.0f);
    EXPECT_GT(a.size.y, 0.0f);
    // Equal coordinates on the same page mean that the two different code points are drawn from
    // one atlas slot, so missing characters do not each use up space.
    EXPECT_EQ(a.uvMin, b.uvMin);
    EXPECT_EQ(a.uvMax, b.uvMax);
    EXPECT_EQ(a.page, b.page);
}

TEST_F(TextLayoutTest, LayingOutAgainRasterisesNothingAndLeavesTheAtlasAlone) {
    TextLayout first;
    ASSERT_TRUE(text.LayoutText("生存 Survival 123", Style(), first));
    // Everything the text needs is cached by now, so this count and the versions below are the
    // reference for the second layout.
    const auto rasterised = text.Stats().glyphsRasterised;
    std::vector<uint64_t> versions;
    for (int p = 0; p < text.Atlas().PageCount(); ++p)
        versions.push_back(text.Atlas().Page(p).version);

    TextLayout second;
    // Room for 64 quads is more than the 13 this text produces, so the layout has no reason to
    // reallocate and the pointer can be compared afterwards.
    second.quads.reserve(64);
    const GlyphQuad* buffer = second.quads.data();
    ASSERT_TRUE(text.LayoutText("生存 Survival 123", Style(), second));
    EXPECT_EQ(text.Stats().glyphsRasterised, rasterised);
    for (int p = 0; p < text.Atlas().PageCount(); ++p)
        EXPECT_EQ(text.Atlas().Page(p).version, versions[static_cast<size_t>(p)]);
    EXPECT_EQ(second.quads.data(), buffer);  // the caller's buffer is refilled, not replaced
    ASSERT_EQ(second.quads.size(), first.quads.size());
    for (size_t i = 0; i < first.quads.size(); ++i) {
        EXPECT_EQ(second.quads[i].position, first.quads[i].position);
        EXPECT_EQ(second.quads[i].uvMin, first.quads[i].uvMin);
    }
    // A new size is new glyphs.
    text.LayoutText("生存", Style(), second);
    TextStyle other = Style();
    other.fontSize = Size + 6;
    text.LayoutText("生存", other, second);
    // The repeated layout at the old size adds nothing, and the two ideographs at size 30 add one
    // glyph each.
    EXPECT_EQ(text.Stats().glyphsRasterised, rasterised + 2);
}

TEST(TextAtlasPages, GlyphsSpillIntoNewPagesThatHoldTheirInk) {
    // A plain test with its own engine, because the fixture does not set a page size and 64 is
    // needed here to run out of room quickly.
    TextEngine text(TextEngineConfig{.fontFile = texttest::CjkFontFile(), .atlasPageSize = 64});
    ASSERT_TRUE(text.Ready()) << text.Error();
    TextStyle style;
    style.fontSize = 24;
    const TextLayout layout = text.LayoutText("生存游戏开始战斗胜利失败", style);
    ASSERT_EQ(layout.quads.size(), 12u);
    // Twelve different ideographs near 24 by 24 pixels cover more than the 64 * 64 = 4,096 pixels
    // of one page.
    ASSERT_GT(text.Atlas().PageCount(), 1);

    const auto& atlas = text.Atlas();
    for (const GlyphQuad& q : layout.quads) {
        ASSERT_LT(q.page, atlas.PageCount());
        const auto& page = atlas.Page(q.page);
        // The exact comparison works because 64 is a power of two: multiples of 1/64 are stored in
        // a float without rounding.
        EXPECT_EQ(q.size.x, (q.uvMax.x - q.uvMin.x) * 64.0f);
        EXPECT_EQ(q.size.y, (q.uvMax.y - q.uvMin.y) * 64.0f);
        int ink = 0;
        // Scaling the coordinates back gives whole pixels, so the casts drop nothing.
        const int x0 = static_cast<int>(q.uvMin.x * 64), y0 = static_cast<int>(q.uvMin.y * 64);
        for (int y = y0; y < y0 + static_cast<int>(q.size.y); ++y)
            for (int x = x0; x < x0 + static_cast<int>(q.size.x); ++x)
                ink = std::max<int>(ink, page.pixels[static_cast<size_t>(y) * 64 + x]);
        // The strongest pixel in the quad's area has to be more than half covered; coordinates
        // pointing at a blank part of the page would leave this at 0.
        EXPECT_GT(ink, 128) << static_cast<uint32_t>(q.codepoint);
    }

    // After an upload, a new glyph dirties just its own place.
    for (int p = 0; p < atlas.PageCount(); ++p)
        text.Atlas().MarkUploaded(p);
    // The page count and version are read before the next call, which rasterises a letter that the
    // text above does not contain.
    const int pages = atlas.PageCount();
    const uint64_t lastVersion = atlas.Page(pages - 1).version;
    const engine::Glyph* g = text.GlyphFor(24, U'a');
    ASSERT_NE(g, nullptr);
    // A negative page means that a bitmap got no slot, and the page lookup below needs a real
    // index.
    ASSERT_GE(g->slot.page, 0);
    const auto& page = atlas.Page(g->slot.page);
    // The dirty areas were emptied above, so what is dirty now comes from this one glyph and must
    // match its slot.
    EXPECT_EQ(page.dirty.x, g->slot.rect.x);
    EXPECT_EQ(page.dirty.y, g->slot.rect.y);
    EXPECT_EQ(page.dirty.width, g->width);
    EXPECT_EQ(page.dirty.height, g->height);
    // The letter is small and may land in a gap on an earlier page. The version was recorded for
    // the last page alone, so it is compared only there.
    if (g->slot.page == pages - 1) {
        EXPECT_EQ(page.version, lastVersion + 1);
    }
}

}  // namespace
