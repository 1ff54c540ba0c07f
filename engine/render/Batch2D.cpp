/*
 * Collects overlay quads on the CPU as four vertices each, plus draw commands that cover
 * consecutive runs of them. DrawRect builds a quad and passes it to DrawQuad, which rejects what
 * cannot show, extends the last command or opens a new one, and then writes the vertices. The clip
 * stack holds rectangles already cut to their parents, so only its top matters. Begin must come
 * first in a frame, as it sets the screen size and empties the lists.
 */
#include "engine/render/Batch2D.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// How the overlay shader reads a quad's texture: 0 rgba, 1 alpha bytes, 2 not at all.
int TextureMode(Texture2D::Kind kind) {
    switch (kind) {
        case Texture2D::Kind::Glyphs:
            return 1;
        case Texture2D::Kind::None:
            return 2;
        default:
            return 0;
    }
}

// Clamps first, so a colour above 1 saturates instead of wrapping; 0.5 gives 127.5, which rounds
// to 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Rect2D Rect2D::Intersect(const Rect2D& o) const {
    float l = std::max(x, o.x);
    float t = std::max(y, o.y);
    float r = std::min(Right(), o.Right());
    float b = std::min(Bottom(), o.Bottom());
    // Spans 0..10 and 20..30 give l = 20 and r = 10; the clamp turns the width of -10 into 0.
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
}

Texture2D Texture2D::Of(std::shared_ptr<const Image> source) {
    Texture2D t;
    if (!source) return t;
    t.kind = Kind::Image;
    t.image = std::move(source);
    return t;
}

Texture2D Texture2D::Of(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return {};
    Texture2D t = Of(sprite->image);
    if (t.kind == Kind::Image) t.window = sprite->Uv();
    return t;
}

Texture2D Texture2D::Of(std::shared_ptr<RenderTexture> source) {
    Texture2D t;
    if (!source) return t;
    t.kind = Kind::Render;
    t.target = std::move(source);
    return t;
}

Texture2D Texture2D::Glyphs(const GlyphPage& page) {
    Texture2D t;
    if (!page.pixels || page.width <= 0 || page.height <= 0) return t;
    t.kind = Kind::Glyphs;
    t.glyphs = page;
    return t;
}

// The sprite window is left out of the comparison because DrawQuad bakes it into each vertex's uv,
// so sprites of one image still match.
bool Texture2D::SameTexture(const Texture2D& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::None:
            return true;
        case Kind::Image:
            return image == o.image;
        case Kind::Render:
            return target == o.target;
        case Kind::Glyphs:
            return glyphs.pixels == o.glyphs.pixels && glyphs.version == o.glyphs.version;
    }
    return false;
}

void Batch2D::Begin(glm::ivec2 screenSize) {
    screen = glm::vec2(screenSize);
    vertices.clear();
    commands.clear();
    clips.clear();
}

void Batch2D::DrawRect(const Rect2D& r, const glm::vec4& color, const Shape2D& shape,
                       const Texture2D& texture, const Rect2D& uv) {
    Quad2D q;
    q.corners = {glm::vec2(r.x, r.y), glm::vec2(r.Right(), r.y), glm::vec2(r.Right(), r.Bottom()),
                 glm::vec2(r.x, r.Bottom())};
    q.uv = uv;
    q.color = color;
    q.texture = texture;
    q.shape = shape;
    DrawQuad(q);
}

void Batch2D::DrawQuad(const Quad2D& q) {
    // Rejected quads return before the command list is touched, so they neither split a run nor
    // count in one.
    if (q.color.w <= 0.0f) return;
    const bool clipped = !clips.empty();
    const Rect2D clip = CurrentClip();
    if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) return;
    if (q.shape.kind == Shape2DKind::Pie || q.shape.kind == Shape2DKind::Radial) {
        if (q.shape.fill <= 0.0f) return;
    }

    // An untextured quad samples nothing, so it joins whatever run is open, and a run of them
    // takes the texture of the first textured quad that follows: panels between texts and icons
    // of one atlas do not split its draw.
    const bool untextured = q.texture.GetKind() == Texture2D::Kind::None;
    const bool sameClip =
        !commands.empty() && commands.back().clipped == clipped && (!clipped || commands.back().clip == clip);
    // Only the last command can be joined, since joining an earlier one would change the painting
    // order.
    const bool joins = sameClip && (untextured || commands.back().texture.SameTexture(q.texture) ||
                                    commands.back().texture.GetKind() == Texture2D::Kind::None);
    if (!joins) {
        Command c;
        c.texture = q.texture;
        c.clipped = clipped;
        c.clip = clip;
        // Read before this quad's vertices are added: with 12 vertices stored, the new run starts
        // at quad 3.
        c.firstQuad = static_cast<uint32_t>(QuadCount());
        commands.push_back(std::move(c));
    } else if (!untextured && commands.back().texture.GetKind() == Texture2D::Kind::None) {
        // The quads already in the run carry texture mode 2 in their vertices, so the adopted
        // texture does not affect them.
        commands.back().texture = q.texture;
    }
    ++commands.back().quadCount;

    // uv within the texture: sprite window, then the GL row order of render targets.
    glm::vec4 w = q.texture.UvWindow();
    // With a window of 0.5..1 across, u = 0.5 lands on 0.5 + 0.5 * 0.5 = 0.75.
    auto mapUv = [&](float u, float v) {
        glm::vec2 t(w.x + (w.z - w.x) * u, w.y + (w.w - w.y) * v);
        if (q.texture.GetKind() == Texture2D::Kind::Render) t.y = 1.0f - t.y;
        return t;
    };
    const glm::vec2 uvs[4] = {mapUv(q.uv.x, q.uv.y), mapUv(q.uv.Right(), q.uv.y),
                              mapUv(q.uv.Right(), q.uv.Bottom()), mapUv(q.uv.x, q.uv.Bottom())};

    // Measured along the top and left edges, so a rotated quad keeps its true size in pixels.
    glm::vec2 half(glm::length(q.corners[1] - q.corners[0]) * 0.5f,
                   glm::length(q.corners[3] - q.corners[0]) * 0.5f);
    const glm::vec2 locals[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // A 200 by 40 quad has halves of 100 and 20, so a radius of 50 is cut to 20.
    float maxRadius = std::min(half.x, half.y);
    glm::vec4 shape(std::clamp(q.shape.radius, 0.0f, maxRadius),
                    std::clamp(q.shape.thickness, 0.0f, maxRadius), glm::radians(q.shape.startAngle),
                    std::clamp(q.shape.fill, 0.0f, 1.0f));
    glm::vec3 mode(static_cast<float>(q.shape.kind), static_cast<float>(TextureMode(q.texture.GetKind())),
                   q.shape.clockwise ? 1.0f : -1.0f);
    Vertex v;
    v.color[0] = ToByte(q.color.x);
    v.color[1] = ToByte(q.color.y);
    v.color[2] = ToByte(q.color.z);
    v.color[3] = ToByte(q.color.w);
    v.halfSize = half;
    v.shape = shape;
    v.mode = mode;
    for (int i = 0; i < 4; ++i) {
        v.position = q.corners[i];
        v.uv = uvs[i];
        v.local = locals[i];
        vertices.push_back(v);
    }
}

void Batch2D::PushClip(const Rect2D& rect) {
    // An empty overlap is pushed too, so that pops stay matched; DrawQuad then drops quads until
    // it is popped.
    clips.push_back(CurrentClip().Intersect(rect));
}

void Batch2D::PopClip() {
    if (clips.empty()) {
        Log::Warning("Batch2D: PopClip without a matching PushClip");
        return;
    }
    clips.pop_back();
}

}  // namespace engine
