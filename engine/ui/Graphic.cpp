/*
 * Turns a rectangle in a node's local space into one quad of the 2D overlay. DrawLocalRect takes
 * its four corners through the node's world matrix and the context's projection, then hands the
 * batch the quad with its colour, shape and texture. The default hit test works in the same local
 * space, on the rect its RectTransform computes.
 */
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::OnCreate() {
    rectTransform = &EnsureRectTransform(GetNode());
}

RectTransform& Graphic::GetRectTransform() {
    if (!rectTransform) rectTransform = &EnsureRectTransform(GetNode());
    return *rectTransform;
}

glm::vec4 Graphic::DrawColor(float groupAlpha) const {
    glm::vec4 c = color * tint;
    c.w *= groupAlpha;
    return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
}

bool Graphic::HitTest(glm::vec2 local) {
    return GetRectTransform().Rect().Contains(local);
}

void Graphic::DrawLocalRect(DrawContext& context, const UIRect& rect, const glm::vec4& drawColor,
                            Shape2D shape, const Texture2D& texture, const Rect2D& uv) {
    if (drawColor.w <= 0.0f || rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
    const glm::mat4& m = GetTransform().LocalToWorld();
    // Top-left first, then clockwise with y up; the scale below needs corners 0 and 1 to span the
    // rect's width.
    const glm::vec2 local[4] = {{rect.min.x, rect.max.y},
                                {rect.max.x, rect.max.y},
                                {rect.max.x, rect.min.y},
                                {rect.min.x, rect.min.y}};
    Quad2D q;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 world(m * glm::vec4(local[i], 0.0f, 1.0f));
        // One corner that cannot be projected drops the whole quad.
        if (!context.projection.WorldToScreen(world, q.corners[i])) return;
    }
    // Shapes measure in pixels; the quad's own scale converts.
    const float pixelsPerUnit = glm::length(q.corners[1] - q.corners[0]) / rect.Width();
    // A rect 100 units wide whose top edge covers 200 pixels gives 2, so a radius of 8 units
    // becomes 16 pixels.
    shape.radius *= pixelsPerUnit;
    shape.thickness *= pixelsPerUnit;
    q.color = drawColor;
    q.texture = texture;
    q.shape = shape;
    q.uv = uv;
    context.batch.DrawQuad(q);
}

}  // namespace engine::ui
