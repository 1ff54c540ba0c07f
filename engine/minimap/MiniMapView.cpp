/*
 * Draws the round map: the texture as a circle, then the markers over it, placed through the
 * projection of the MiniMap with the same name. Views list themselves while enabled, and MiniMap
 * asks Showing whether a picture is wanted at all.
 */
#include "engine/minimap/MiniMapView.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/minimap/MapProjection.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapMarker.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"

namespace engine::minimap {
namespace {

LiveList<MiniMapView>& Views() {
    static LiveList<MiniMapView> list;
    return list;
}

// A marker's quad from the view's local plane to the screen.
void DrawMarker(ui::DrawContext& context, const glm::mat4& toWorld, MarkerShape shape, glm::vec2 at,
                float size, float heading, glm::vec4 color) {
    const auto local = MarkerCorners(shape, at, size, heading);
    Quad2D q;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 world(toWorld * glm::vec4(local[i], 0.0f, 1.0f));
        // One corner that cannot be projected drops the whole marker, since the quad needs all
        // four.
        if (!context.projection.WorldToScreen(world, q.corners[i])) return;
    }
    q.color = color * glm::vec4(1.0f, 1.0f, 1.0f, context.groupAlpha);
    // A dot's corners form a square and the ellipse fills it; the other shapes are given by their
    // corners alone.
    q.shape = shape == MarkerShape::Dot ? Shape2D::Ellipse() : Shape2D::Rectangle();
    context.batch.DrawQuad(q);
}

}  // namespace

SW_REGISTER_COMPONENT(MiniMapView, Field("map", &MiniMapView::map), Field("color", &MiniMapView::color));

bool MiniMapView::Showing(const std::string& mapName) {
    Views().Prune();
    return std::any_of(Views().Items().begin(), Views().Items().end(), [&](const Handle<MiniMapView>& h) {
        const MiniMapView* v = h.Get();
        return v && v->map == mapName;
    });
}

void MiniMapView::OnCreate() {
    Graphic::OnCreate();
    raycastTarget = false;
}

void MiniMapView::OnEnable() {
    Views().Add(this);
}
void MiniMapView::OnDisable() {
    Views().Remove(this);
}
MiniMapView::~MiniMapView() {
    Views().Remove(this);
}

void MiniMapView::Draw(ui::DrawContext& context) {
    const ui::UIRect rect = GetRectTransform().Rect();
    // Half the shorter side, so the circle fits a rect that is not square; an empty rect draws
    // nothing.
    const float r = std::min(rect.Width(), rect.Height()) * 0.5f;
    if (r <= 0.0f) return;
    const glm::vec4 tint = DrawColor(context.groupAlpha);
    MiniMap* source = MiniMap::Find(map);
    // Until the first picture the projection has no meaning, so the markers wait as well.
    if (!source || !source->Ready()) return;
    if (auto texture = RenderTexture::Named(map)) {
        const ui::UIRect square{rect.Center() - glm::vec2(r), rect.Center() + glm::vec2(r)};
        DrawLocalRect(context, square, tint, Shape2D::TexturedCircle(), Texture2D::Of(std::move(texture)));
    }
    const MapProjection& projection = source->Projection();
    const glm::vec2 middle = rect.Center();
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    MiniMapMarker::Live(markers);
    for (const MiniMapMarker* m : markers) {
        // With a projection radius of 60 and r of 100, a marker 30 units east gets p = (0.5, 0)
        // and lands 50 to the right of the middle.
        const glm::vec2 p = projection.ToMap(m->GetTransform().Position());
        if (!InsideCircle(p, m->size, r)) continue;
        const glm::vec2 at = middle + p * r;
        // The edge goes first so that the marker covers its inside: 2 on each side turns size 10
        // into 14.
        DrawMarker(context, toWorld, m->shape, at, m->size + MarkerEdgeWidth * 2.0f, m->Heading(),
                   MarkerEdgeColor);
        DrawMarker(context, toWorld, m->shape, at, m->size, m->Heading(), m->color);
    }
}

}  // namespace engine::minimap
