// Packing, page growth, versions and dirty rectangles of the glyph atlas.
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

namespace {

using engine::AtlasSlot;
using engine::GlyphAtlas;
using engine::PixelRect;

// The pitch is the distance in bytes from one row to the next and may exceed the width, so a pixel
// is found at y * pitch + x.
struct Bitmap {
    int width, height, pitch;
    std::vector<uint8_t> alpha;
};

// Every pixel's value depends on the bitmap and position, so a misplaced or
// overwritten copy shows.
Bitmap MakeBitmap(int id, int width, int height) {
    // With three spare bytes per row, a copy that stepped by the width instead of the pitch would
    // drift three pixels further on every row and fail the comparison.
    Bitmap b{width, height, width + 3, {}};  // pitch wider than the row
    b.alpha.assign(static_cast<size_t>(b.pitch) * height, 0xEE);
    // Values run from 1 to 250, so a pixel left at zero cannot pass for a copied one. For example,
    // id 2 at x 3, y 1 gives 1 + (14 + 3 + 3) % 250 = 21.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            b.alpha[static_cast<size_t>(y) * b.pitch + x] =
                static_cast<uint8_t>(1 + (id * 7 + x + y * 3) % 250);
    }
    return b;
}

TEST(GlyphAtlasPacking, RandomGlyphsKeepApartInsidePagesWithTheirPixels) {
    constexpr int Page = 128;
    constexpr int Padding = 1;
    GlyphAtlas atlas(Page, Padding);
    // The fixed seed makes a failing set of sizes come back on the next run of the same build.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(1, 30);
    std::vector<Bitmap> bitmaps;
    std::vector<AtlasSlot> slots;
    for (int id = 0; id < 300; ++id) {
        bitmaps.push_back(MakeBitmap(id, side(rng), side(rng)));
        const Bitmap& b = bitmaps.back();
        slots.push_back(atlas.Add(b.width, b.height, b.alpha.data(), b.pitch));
        ASSERT_GE(slots.back().page, 0) << id;
    }
    // Sides average 15.5 pixels, so 300 glyphs cover about 72,000 pixels, while a page has 128 *
    // 128 = 16,384. Several pages must therefore have been opened.
    ASSERT_GT(atlas.PageCount(), 2);

    // Checked after the last Add, so a later glyph that wrote over an earlier one is caught as
    // well.
    for (size_t i = 0; i < slots.size(); ++i) {
        const PixelRect r = slots[i].rect;
        EXPECT_EQ(r.width, bitmaps[i].width);
        EXPECT_EQ(r.height, bitmaps[i].height);
        // The padding is also kept free along the page border, not just between neighbours.
        EXPECT_GE(r.x, Padding);
        EXPECT_GE(r.y, Padding);
        EXPECT_LE(r.x + r.width, Page - Padding);
        EXPECT_LE(r.y + r.height, Page - Padding);
        // Grown by the padding, no slot touches another.
        const PixelRect grown{r.x - Padding, r.y - Padding, r.width + 2 * Padding, r.height + 2 * Padding};
        // One look at each pair is enough, and growing one of the two rectangles is enough too,
        // since the required gap is one padding wide, not two.
        for (size_t j = i + 1; j < slots.size(); ++j) {
            // Slots on different pages may have the same coordinates, so they are not compared.
            if (slots[j].page == slots[i].page) {
                EXPECT_FALSE(grown.Overlaps(slots[j].rect)) << i << " " << j;
            }
        }
        const auto& page = atlas.Page(slots[i].page);
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                // The page is indexed by its own width and the source by its pitch. The fatal
                // assertion stops at the first wrong pixel instead of reporting thousands.
                ASSERT_EQ(page.pixels[static_cast<size_t>(r.y + y) * page.width + r.x + x],
                          bitmaps[i].alpha[static_cast<size_t>(y) * bitmaps[i].pitch + x])
                    << i;
            }
        }
    }
}

TEST(GlyphAtlasPacking, BitmapsThatCanNeverFitAreRefusedWithoutANewPage) {
    GlyphAtlas atlas(32, 1);
    const std::vector<uint8_t> pixels(40 * 40, 255);
    EXPECT_EQ(atlas.Add(31, 4, pixels.data(), 31).page, -1);  // 31 + 2 * padding > 32
    EXPECT_EQ(atlas.Add(4, 40, pixels.data(), 4).page, -1);
    // A bitmap without area is refused in the same way as one that is too large.
    EXPECT_EQ(atlas.Add(0, 4, pixels.data(), 0).page, -1);
    EXPECT_EQ(atlas.PageCount(), 0);
    // 30 + 2 * 1 = 32 fills the page in both directions. The page has index 0 because the refused
    // bitmaps above opened none.
    EXPECT_EQ(atlas.Add(30, 30, pixels.data(), 30).page, 0);  // exactly fits
}

TEST(GlyphAtlasChanges, VersionAndDirtyRectangleFollowEachAdd) {
    GlyphAtlas atlas(64, 1);
    const std::vector<uint8_t> pixels(20 * 20, 9);
    const AtlasSlot a = atlas.Add(10, 12, pixels.data(), 10);
    ASSERT_EQ(a.page, 0);
    // Later checks compare against this reading, so the test does not depend on the number a new
    // page starts with.
    const uint64_t v1 = atlas.Page(0).version;
    // A new page has never been uploaded: all of it is dirty.
    EXPECT_EQ(atlas.Page(0).dirty.width, 64);
    EXPECT_EQ(atlas.Page(0).dirty.height, 64);

    // Uploading empties the dirty rectangle but leaves the version alone, because the pixels have
    // not changed.
    atlas.MarkUploaded(0);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());
    EXPECT_EQ(atlas.Page(0).version, v1);

    const AtlasSlot b = atlas.Add(6, 5, pixels.data(), 6);
    const AtlasSlot c = atlas.Add(7, 11, pixels.data(), 7);
    // Two glyphs were added since the reading, and each moves the version by one.
    EXPECT_EQ(atlas.Page(0).version, v1 + 2);
    // The dirty area has to be the smallest rectangle around both new slots, not merely the last
    // one added.
    PixelRect both = b.rect;
    both.Include(c.rect);
    const PixelRect& dirty = atlas.Page(0).dirty;
    EXPECT_EQ(std::tie(dirty.x, dirty.y, dirty.width, dirty.height),
              std::tie(both.x, both.y, both.width, both.height));

    // Once a glyph of a size has not fitted page 0, the next of that size
    // goes to page 1 and leaves page 0 untouched.
    while (atlas.PageCount() < 2)
        atlas.Add(20, 20, pixels.data(), 20);
    // The loop above may have put glyphs on page 0 as well, so its dirty rectangle is emptied
    // before testing that it stays empty.
    atlas.MarkUploaded(0);
    const uint64_t firstVersion = atlas.Page(0).version;
    const uint64_t secondVersion = atlas.Page(1).version;
    // The loop stopped as soon as page 1 existed, so that page holds a single 20 by 20 glyph and
    // has room for another.
    EXPECT_EQ(atlas.Add(20, 20, pixels.data(), 20).page, 1);
    EXPECT_EQ(atlas.Page(0).version, firstVersion);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());
    EXPECT_EQ(atlas.Page(1).version, secondVersion + 1);
}

}  // namespace
