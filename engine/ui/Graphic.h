#pragma once
// Graphic: the base of everything the UI draws (images, texts). It has a
// colour, takes part in hit-testing when raycastTarget is set, and draws
// itself into the 2D overlay through a DrawContext. Controls tint a graphic
// with SetTint (their colour transitions) without touching its colour.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIRect.h"

namespace engine {
class TextEngine;
}

namespace engine::ui {

class RectTransform;

struct DrawContext {
    Batch2D& batch;
    CanvasProjection projection;
    float groupAlpha = 1.0f;
    // Canvas units to pixels: texts lay out at this scale to stay sharp.
    float canvasScale = 1.0f;
    TextEngine* text = nullptr;  // nullptr: texts draw nothing
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    void OnCreate() override;

    RectTransform& GetRectTransform();
    glm::vec4 Tint() const { return tint; }
    void SetTint(const glm::vec4& value) { tint = value; }
    // colour x tint x the groups' alpha.
    glm::vec4 DrawColor(float groupAlpha) const;

    virtual void Draw(DrawContext& context) = 0;
    // Whether a point of the node's local space hits the graphic; the rect by default.
    virtual bool HitTest(glm::vec2 local);

protected:
    // A rectangle of the node's local space as an overlay quad; radius and
    // thickness of the shape are in local units.
    void DrawLocalRect(DrawContext& context, const UIRect& rect, const glm::vec4& drawColor,
                       Shape2D shape = {}, const Texture2D& texture = {},
                       const Rect2D& uv = {0.0f, 0.0f, 1.0f, 1.0f});

private:
    glm::vec4 tint{1.0f};
    Handle<RectTransform> rectTransform;
};

}  // namespace engine::ui
