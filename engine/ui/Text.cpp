/*
 * Lays out a string through the text engine and draws the glyph quads it returns, keeping the
 * layout between draws. Draw turns the rect and the canvas scale into a TextStyle in scaled
 * pixels, compares it with the inputs of the last layout and lays out again only when they differ.
 * Layout positions run y down from the rect's upper-left corner, so they are divided by the scale
 * and flipped to reach the rect's units. Inspect reads the same stored layout, so it says nothing
 * about glyphs until Draw has made one.
 */
#include "engine/ui/Text.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/EnumSetting.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"

namespace engine::ui {
namespace {

// Compares each field StyleFor sets. A field newly set there must be compared here too, or
// changing it would leave the old layout on screen.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.box == b.box && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit &&
           a.bestFitMinSize == b.bestFitMinSize;
}

}  // namespace

bool ReadSetting(const Json& j, TextAnchor& out, const SettingContext&) {
    // Listed in the order of TextAnchor, row by row.
    static constexpr std::array<std::string_view, 9> Names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                              "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                              "LowerLeft",  "LowerCenter",  "LowerRight"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(Text, Field("color", &Text::color), Field("raycastTarget", &Text::raycastTarget),
                      Field("text", &Text::text), Field("fontSize", &Text::fontSize),
                      Field("alignment", &Text::alignment), Field("wrap", &Text::wrap),
                      Field("lineSpacing", &Text::lineSpacing), Field("bestFit", &Text::bestFit),
                      Field("bestFitMinSize", &Text::bestFitMinSize));

// Expects the box already scaled, but scales the font sizes itself; lineSpacing passes through
// unscaled.
TextStyle Text::StyleFor(glm::vec2 box, float scale) const {
    TextStyle style;
    // The anchor's number holds both alignments: the column is index % 3, the row index / 3.
    // MiddleRight is 5, so 5 % 3 = 2 gives Right and 5 / 3 = 1 gives Middle. Reordering TextAnchor
    // would break this.
    const int index = static_cast<int>(alignment);
    static constexpr HorizontalAlign Horizontal[3] = {HorizontalAlign::Left, HorizontalAlign::Centre,
                                                      HorizontalAlign::Right};
    static constexpr VerticalAlign Vertical[3] = {VerticalAlign::Top, VerticalAlign::Middle,
                                                  VerticalAlign::Bottom};
    style.horizontal = Horizontal[index % 3];
    style.vertical = Vertical[(index / 3) % 3];
    // Rounded to whole pixels and kept at 1 or more: size 24 at scale 1.5 gives 36.
    style.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    // Rounding to whole pixels keeps tiny rect changes from forcing a new layout: widths 199.6 and
    // 200.3 both become 200.
    style.box = glm::floor(box + 0.5f);
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.bestFit = bestFit;
    style.bestFitMinSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(bestFitMinSize) * scale)));
    return style;
}

void Text::Draw(DrawContext& context) {
    if (!context.text || text.empty()) return;
    const UIRect rect = GetRectTransform().Rect();
    const float scale = context.canvasScale > 0.0f ? context.canvasScale : 1.0f;
    const TextStyle style = StyleFor(glm::max(rect.Size(), glm::vec2(0.0f)) * scale, scale);
    // The scale is compared on its own because rounding can give two scales the same style, and
    // Inspect needs the scale of the last draw to convert back.
    if (!hasLayout || laidOutScale != scale || laidOutText != text || !SameStyle(style, laidOutStyle)) {
        context.text->LayoutText(text, style, layout);
        laidOutText = text;
        laidOutStyle = style;
        laidOutScale = scale;
        hasLayout = true;
        ++layoutCount;
    }
    if (!layout.ok || layout.quads.empty()) return;

    const glm::vec4 drawColor = DrawColor(context.groupAlpha);
    const GlyphAtlas& atlas = context.text->Atlas();
    const float inverse = 1.0f / scale;
    for (const GlyphQuad& g : layout.quads) {
        if (g.page < 0 || g.page >= atlas.PageCount()) continue;
        const AtlasPage& page = atlas.Page(g.page);
        const Texture2D texture =
            Texture2D::Glyphs(GlyphPage{page.pixels.data(), page.width, page.height, page.version});
        // With a rect top of 100, a scale of 2, a glyph at y 10 and a height of 20, top is 95 and
        // the quad's bottom is 85.
        const float left = rect.min.x + g.position.x * inverse;
        const float top = rect.max.y - g.position.y * inverse;
        const UIRect quad{{left, top - g.size.y * inverse}, {left + g.size.x * inverse, top}};
        const Rect2D uv{g.uvMin.x, g.uvMin.y, g.uvMax.x - g.uvMin.x, g.uvMax.y - g.uvMin.y};
        DrawLocalRect(context, quad, drawColor, Shape2D::Rectangle(), texture, uv);
    }
}

void Text::Inspect(nlohmann::json& entry) const {
    entry["text"] = text;
    entry["color"] = {color.x, color.y, color.z, color.w};
    // Where the last layout put its glyphs on screen, to hold against the node's rect; and
    // whether they stay inside the box (within a pixel's rounding).
    if (!hasLayout || !layout.ok || layout.quads.empty() || laidOutScale <= 0.0f) return;
    // Infinite starting bounds let the first glyph set both corners.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const GlyphQuad& g : layout.quads) {
        lo = glm::min(lo, g.position);
        hi = glm::max(hi, g.position + g.size);
    }
    constexpr float Slack = 2.0f;
    const glm::vec2 box = laidOutStyle.box;
    entry["textFits"] = lo.x >= -Slack && lo.y >= -Slack && hi.x <= box.x + Slack && hi.y <= box.y + Slack;
    entry["fontSizeUsed"] = layout.fontSize;
    auto& self = const_cast<Text&>(*this);
    const UIRect rect = self.GetRectTransform().Rect();
    const CanvasProjection projection = ProjectionOf(Canvas::RootOf(GetNode()));
    const float inverse = 1.0f / laidOutScale;
    glm::vec2 screenLo(INFINITY), screenHi(-INFINITY);
    // All four corners are projected because a rotated or tilted node can put the screen extremes
    // on any of them.
    for (const glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        const glm::vec3 local(rect.min.x + corner.x * inverse, rect.max.y - corner.y * inverse, 0.0f);
        glm::vec2 pixel;
        if (!projection.WorldToScreen(GetTransform().TransformPoint(local), pixel)) return;
        screenLo = glm::min(screenLo, pixel);
        screenHi = glm::max(screenHi, pixel);
    }
    entry["glyphRect"] = {screenLo.x, screenLo.y, screenHi.x - screenLo.x, screenHi.y - screenLo.y};
}

}  // namespace engine::ui
