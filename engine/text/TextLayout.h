#pragma once
// The result of laying out a text: quads to draw from the glyph atlas.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct GlyphQuad {
    int page = 0;  // glyph atlas page
    // Destination in pixels from the box's top-left corner, y growing down.
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    // Texture coordinates in the page; v = 0 is the page's first pixel row.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    char32_t codepoint = 0;
};

struct TextLayout {
    bool ok = false;  // false: no font, nothing laid out
    std::vector<GlyphQuad> quads;
    // Width of the widest line (trailing spaces left out) and height of all lines.
    glm::vec2 size{0.0f};
    int lineCount = 0;
    int fontSize = 0;  // the size used, after best fit
    glm::vec4 colour{1.0f};

    // Empties the layout but keeps its buffer for the next one.
    void Clear() {
        ok = false;
        quads.clear();
        size = glm::vec2(0.0f);
        lineCount = 0;
        fontSize = 0;
    }
};

}  // namespace engine
