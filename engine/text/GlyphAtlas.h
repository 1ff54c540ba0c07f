#pragma once
// Alpha-8 pages that glyph bitmaps are packed into, shelf by shelf. The
// renderer keeps one texture per page: a page's version goes up with every
// change, and its dirty rectangle bounds what changed since MarkUploaded, so
// only that part needs uploading. Pages are never repacked, so a slot stays
// valid for the atlas's life; a new page opens when no page has room.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both.
    void Include(const PixelRect& other);
    bool Overlaps(const PixelRect& other) const;
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height bytes, row 0 first
    uint64_t version = 0;
    PixelRect dirty;  // empty when the renderer has everything
};

struct AtlasSlot {
    int page = -1;  // -1: not in the atlas
    PixelRect rect;
};

class GlyphAtlas {
public:
    static constexpr int DefaultPageSize = 1024;

    // Square pages of pageSize pixels; `padding` empty pixels keep neighbours
    // apart so filtering never bleeds one glyph into another.
    explicit GlyphAtlas(int pageSize = DefaultPageSize, int padding = 1);

    // Copies a bitmap of `width` x `height` alpha bytes (rows `pitch` bytes
    // apart) into a free place. A bitmap larger than a page gets page -1.
    AtlasSlot Add(int width, int height, const uint8_t* alpha, int pitch);

    int PageCount() const { return static_cast<int>(pages.size()); }
    const AtlasPage& Page(int index) const { return pages.at(static_cast<size_t>(index)).page; }
    // The renderer has the page's current pixels: clears its dirty rectangle.
    void MarkUploaded(int index);
    int PageSize() const { return pageSize; }
    int Padding() const { return padding; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct PageState {
        AtlasPage page;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    bool Place(PageState& state, int width, int height, PixelRect& out) const;
    PageState& NewPage();

    int pageSize;
    int padding;
    std::vector<PageState> pages;
};

}  // namespace engine
