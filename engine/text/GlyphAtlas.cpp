/*
 * Packs glyph rectangles into square pages and copies their alpha bytes in. Add offers the
 * rectangle to the pages from oldest to newest, and Place finds a shelf or starts one; a new page
 * opens only when all have refused. Place changes a page's shelves only when it succeeds. After
 * the copy, Add raises the page's version and widens its dirty rectangle, which MarkUploaded
 * empties again.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// A shelf taller than this many times the glyph wastes too much to use while
// a new shelf still fits.
constexpr float ShelfWasteLimit = 1.5f;

}  // namespace

void PixelRect::Include(const PixelRect& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    // Both far edges are taken before x and y move. Joining {2,2,4,4} and {10,1,3,3} gives right
    // 13 and bottom 6, so {2,1,11,5}.
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    x = std::min(x, other.x);
    y = std::min(y, other.y);
    width = right - x;
    height = bottom - y;
}

bool PixelRect::Overlaps(const PixelRect& other) const {
    // Rectangles that only touch do not overlap: {0,0,4,4} and {4,0,4,4} give false.
    return !Empty() && !other.Empty() && x < other.x + other.width && other.x < x + width &&
           y < other.y + other.height && other.y < y + height;
}

GlyphAtlas::GlyphAtlas(int pageSize, int padding)
    : pageSize(std::max(pageSize, 1)), padding(std::max(padding, 0)) {}

bool GlyphAtlas::Place(PageState& state, int width, int height, PixelRect& out) const {
    const int limit = pageSize - padding;  // keeps a free border at the right and bottom too
    const auto fits = [&](const Shelf& s) { return s.height >= height && s.nextX + width <= limit; };
    const bool newShelfFits = state.nextShelfY + height <= limit && padding + width <= limit;

    // The lowest shelf that fits well; any shelf that fits when a new one would not.
    Shelf* best = nullptr;
    for (Shelf& s : state.shelves) {
        if (!fits(s)) continue;
        // For a glyph 10 high, shelves up to 16 are snug.
        const bool snug = s.height <= height * ShelfWasteLimit + 1;
        if ((snug || !newShelfFits) && (!best || s.height < best->height)) best = &s;
    }
    if (!best && newShelfFits) {
        // The shelf takes this glyph's height for good; later glyphs must be no taller.
        state.shelves.push_back({state.nextShelfY, height, padding});
        state.nextShelfY += height + padding;
        best = &state.shelves.back();
    }
    if (!best) return false;
    out = {best->nextX, best->y, width, height};
    best->nextX += width + padding;
    return true;
}

GlyphAtlas::PageState& GlyphAtlas::NewPage() {
    // Growing the vector may move the existing pages, so references to them must not be held
    // across this call.
    PageState& state = pages.emplace_back();
    state.page.width = pageSize;
    state.page.height = pageSize;
    state.page.pixels.assign(static_cast<size_t>(pageSize) * static_cast<size_t>(pageSize), 0);
    state.page.version = 1;
    state.page.dirty = {0, 0, pageSize, pageSize};  // a new texture takes the whole page
    state.nextShelfY = padding;
    return state;
}

AtlasSlot GlyphAtlas::Add(int width, int height, const uint8_t* alpha, int pitch) {
    // A page of 1024 with padding 1 takes at most 1022 each way. What passes here fits an empty
    // page, so Place succeeds on a new one.
    if (width <= 0 || height <= 0 || width > pageSize - 2 * padding || height > pageSize - 2 * padding)
        return {};
    AtlasSlot slot;
    for (size_t i = 0; i < pages.size() && slot.page < 0; ++i) {
        if (Place(pages[i], width, height, slot.rect)) slot.page = static_cast<int>(i);
    }
    if (slot.page < 0) {
        NewPage();
        slot.page = PageCount() - 1;
        if (!Place(pages.back(), width, height, slot.rect)) return {};
    }
    AtlasPage& page = pages[static_cast<size_t>(slot.page)].page;
    for (int row = 0; row < height; ++row) {
        uint8_t* dst = page.pixels.data() + static_cast<size_t>(slot.rect.y + row) * page.width + slot.rect.x;
        // Only the width is copied, so extra bytes at the end of a source row are left out.
        std::memcpy(dst, alpha + static_cast<size_t>(row) * pitch, static_cast<size_t>(width));
    }
    ++page.version;
    page.dirty.Include(slot.rect);
    return slot;
}

void GlyphAtlas::MarkUploaded(int index) {
    // The version stays as it is; at() throws for an index that has no page.
    pages.at(static_cast<size_t>(index)).page.dirty = {};
}

}  // namespace engine
