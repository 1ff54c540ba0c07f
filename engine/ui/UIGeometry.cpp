/*
 * Converts between screen pixels, world space and a rect's local plane. ProjectionOf picks the
 * conversion from the root canvas, and CanvasProjection then carries it out in either direction.
 * Going to the screen flips y or asks the camera; coming back casts a ray through the pixel and
 * meets it with the transform's plane. The functions for nodes and rects build on these two and
 * pass on their failure as an empty result or false.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NodeAccess.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Screen canvases are flat in z; a pointer ray starts well in front of them.
constexpr float OverlayRayStart = -100000.0f;

// Meets the ray with the plane through the transform's position, facing along its local z axis.
// Hits behind the ray's start are refused, and hit is written only on success.
bool RayPlane(const Ray& ray, const Transform& t, glm::vec3& hit) {
    const glm::vec3 normal = t.TransformDirection({0.0f, 0.0f, 1.0f});
    const float denom = glm::dot(normal, ray.direction);
    // A ray almost parallel to the plane has no usable crossing, and dividing by such a small
    // number would throw the hit far away.
    if (std::abs(denom) < 1e-6f) return false;
    const float distance = glm::dot(t.Position() - ray.origin, normal) / denom;
    if (distance < 0.0f) return false;
    hit = ray.GetPoint(distance);
    return true;
}

}  // namespace

bool CanvasProjection::WorldToScreen(const glm::vec3& world, glm::vec2& pixel) const {
    if (kind == Kind::Overlay) {
        // With a screen 1080 high, world y 1000 becomes pixel y 80.
        pixel = {world.x, screenHeight - world.y};
        return true;
    }
    if (kind == Kind::World && camera) {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        if (p.z <= 0.0f) return false;
        pixel = {p.x, p.y};
        return true;
    }
    return false;
}

bool CanvasProjection::ScreenToLocal(glm::vec2 pixel, const Transform& t, glm::vec2& local) const {
    Ray ray;
    if (kind == Kind::Overlay) {
        ray.origin = {pixel.x, screenHeight - pixel.y, OverlayRayStart};
        ray.direction = {0.0f, 0.0f, 1.0f};
    } else if (kind == Kind::World && camera) {
        ray = camera->ScreenPointToRay(pixel);
    } else {
        return false;
    }
    glm::vec3 hit;
    if (!RayPlane(ray, t, hit)) return false;
    // The hit lies in the plane, so dropping its local z loses only rounding error.
    local = glm::vec2(t.InverseTransformPoint(hit));
    return true;
}

CanvasProjection ProjectionOf(const Canvas* root) {
    CanvasProjection p;
    // Without a root the kind stays None, and both conversions return false.
    if (!root) return p;
    p.screenHeight = static_cast<float>(Screen::Height());
    if (root->renderMode == RenderMode::WorldSpace) {
        p.kind = CanvasProjection::Kind::World;
        p.camera = root->WorldCamera();
    } else {
        p.kind = CanvasProjection::Kind::Overlay;
    }
    return p;
}

std::optional<Rect2D> ScreenRectOf(const Node& node) {
    auto* rt = FindComponent<RectTransform>(node);
    if (!rt) return std::nullopt;
    const CanvasProjection projection = ProjectionOf(Canvas::RootOf(node));
    if (!projection.Valid()) return std::nullopt;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : rt->WorldCorners()) {
        glm::vec2 pixel;
        // One corner that can't be projected drops the whole rect, since bounds from the remaining
        // corners would be wrong.
        if (!projection.WorldToScreen(corner, pixel)) return std::nullopt;
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    return Rect2D{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<glm::vec2> ScreenCenterOf(const Node& node) {
    auto rect = ScreenRectOf(node);
    if (!rect) return std::nullopt;
    return glm::vec2(rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f);
}

bool ScreenPointToLocal(RectTransform& rt, glm::vec2 pixel, glm::vec2& local) {
    rt.Sync();
    const CanvasProjection projection = ProjectionOf(rt.RootCanvas());
    return projection.ScreenToLocal(pixel, rt.GetTransform(), local);
}

}  // namespace engine::ui
