#pragma once
// The 2D overlay's quad list. Overlay passes (the UI toolkit) submit quads in
// screen pixels with the origin at the top-left; each quad has a colour, a
// texture, a uv rectangle and a shape that the fragment shader evaluates
// (rounded corners, circles, rings, pie and radial fills). Consecutive quads
// with the same texture and clip rectangle merge into one draw, untextured
// quads with any texture's run. The buffers
// keep their capacity across frames, so a steady UI allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/image/Image.h"
#include "engine/image/Sprite.h"

namespace engine {

class RenderTexture;

struct Rect2D {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    bool operator==(const Rect2D&) const = default;
    // The overlap; zero size when they do not overlap.
    Rect2D Intersect(const Rect2D& other) const;
};

enum class Shape2DKind : uint8_t {
    Rectangle,
    RoundedRectangle,  // corner radius in pixels
    Ellipse,           // inscribed in the quad; a circle for a square quad
    Ring,              // ellipse outline of the given thickness in pixels
    Pie,               // ellipse cut to an angular sector
    Radial,            // the whole quad cut to an angular sector (radial fill of an image)
};

// Angles are degrees with 0 at twelve o'clock, growing clockwise on screen.
// fill is the covered fraction of the full turn, starting at startAngle.
struct Shape2D {
    Shape2DKind kind = Shape2DKind::Rectangle;
    float radius = 0.0f;
    float thickness = 0.0f;
    float startAngle = 0.0f;
    float fill = 1.0f;
    bool clockwise = true;

    static Shape2D Rectangle() { return {}; }
    static Shape2D RoundedRectangle(float cornerRadius) {
        return {Shape2DKind::RoundedRectangle, cornerRadius};
    }
    static Shape2D Ellipse() { return {Shape2DKind::Ellipse}; }
    // A texture shown inside the circle inscribed in the quad (the minimap).
    static Shape2D TexturedCircle() { return Ellipse(); }
    static Shape2D Ring(float ringThickness) { return {Shape2DKind::Ring, 0.0f, ringThickness}; }
    static Shape2D Pie(float start, float fillAmount, bool isClockwise = true) {
        return {Shape2DKind::Pie, 0.0f, 0.0f, start, fillAmount, isClockwise};
    }
    static Shape2D RadialFill(float start, float fillAmount, bool isClockwise = true) {
        return {Shape2DKind::Radial, 0.0f, 0.0f, start, fillAmount, isClockwise};
    }
};

// An alpha-only glyph atlas page owned by the text module: width x height
// bytes, one per pixel, top row first. The renderer uploads it again when the
// version changes. Pages are told apart by their pixel pointer, so a page
// that reuses freed memory must carry a version never used before (a global
// counter does).
struct GlyphPage {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    uint64_t version = 0;
};

// What a quad samples. None draws the colour alone.
class Texture2D {
public:
    enum class Kind : uint8_t { None, Image, Glyphs, Render };

    Texture2D() = default;
    static Texture2D None() { return {}; }
    static Texture2D Of(std::shared_ptr<const Image> image);
    // A sprite samples its image; quads map their uv rectangle into the sprite's part.
    static Texture2D Of(const std::shared_ptr<const Sprite>& sprite);
    static Texture2D Of(std::shared_ptr<RenderTexture> target);
    static Texture2D Glyphs(const GlyphPage& page);

    Kind GetKind() const { return kind; }
    const std::shared_ptr<const Image>& GetImage() const { return image; }
    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return target; }
    const GlyphPage& GetGlyphs() const { return glyphs; }
    // The sprite's uv rectangle within its image (u0, v0, u1, v1), or the whole image.
    glm::vec4 UvWindow() const { return window; }
    // Same GPU texture: such quads can share a draw.
    bool SameTexture(const Texture2D& other) const;

private:
    Kind kind = Kind::None;
    std::shared_ptr<const Image> image;
    std::shared_ptr<RenderTexture> target;
    GlyphPage glyphs;
    glm::vec4 window{0.0f, 0.0f, 1.0f, 1.0f};
};

struct Quad2D {
    // Top-left, top-right, bottom-right, bottom-left, in screen pixels.
    std::array<glm::vec2, 4> corners{};
    Rect2D uv{0.0f, 0.0f, 1.0f, 1.0f};  // top-left origin
    glm::vec4 color{1.0f};
    Texture2D texture;
    Shape2D shape;
};

class Batch2D {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        uint8_t color[4];
        glm::vec2 local;     // pixels from the quad's centre along its own axes
        glm::vec2 halfSize;  // pixels
        glm::vec4 shape;     // radius, thickness, start angle (radians), fill
        glm::vec3 mode;      // shape kind, texture mode (0 rgba, 1 alpha, 2 none), direction (+1 clockwise)
    };
    struct Command {
        Texture2D texture;
        bool clipped = false;
        Rect2D clip;
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
    };

    // Starts a frame's list; the renderer calls it before the overlay passes.
    void Begin(glm::ivec2 screenSize);
    glm::vec2 ScreenSize() const { return screen; }

    void DrawRect(const Rect2D& rect, const glm::vec4& color, const Shape2D& shape = {},
                  const Texture2D& texture = {}, const Rect2D& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    void DrawQuad(const Quad2D& quad);

    // Clips later quads to the rectangle, within the current clip (nested
    // scroll views and masks). Pops must match pushes within a pass.
    void PushClip(const Rect2D& rect);
    void PopClip();
    bool HasClip() const { return !clips.empty(); }
    Rect2D CurrentClip() const { return clips.empty() ? Rect2D{0, 0, screen.x, screen.y} : clips.back(); }

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<Command>& Commands() const { return commands; }
    size_t QuadCount() const { return vertices.size() / 4; }

private:
    glm::vec2 screen{0.0f};
    std::vector<Vertex> vertices;
    std::vector<Command> commands;
    std::vector<Rect2D> clips;
};

}  // namespace engine
