#pragma once
// Where UI meets the screen. Screen positions are pixels with the origin at
// the top-left (screenshot pixels); screen canvases keep their world space in
// pixels with y up, world canvases are seen through the main camera.
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Batch2D.h"

namespace engine {
class Camera;
class Node;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class RectTransform;

struct CanvasProjection {
    enum class Kind { None, Overlay, World };
    Kind kind = Kind::None;
    float screenHeight = 0.0f;
    const Camera* camera = nullptr;

    bool Valid() const { return kind == Kind::Overlay || (kind == Kind::World && camera); }
    // False behind the camera.
    bool WorldToScreen(const glm::vec3& world, glm::vec2& pixel) const;
    // The point of the transform's local plane z = 0 under the pixel, in its local space.
    bool ScreenToLocal(glm::vec2 pixel, const Transform& transform, glm::vec2& local) const;
};

// The projection of a root canvas (None without one).
CanvasProjection ProjectionOf(const Canvas* root);

// The node's rect on screen (the bounds of its four corners), or nothing for a
// node without a RectTransform, outside any canvas, or behind the camera.
std::optional<Rect2D> ScreenRectOf(const Node& node);
// The pixel at the centre of the node's screen rect.
std::optional<glm::vec2> ScreenCenterOf(const Node& node);

// The screen pixel as a point in the rect transform's local space (pivot at
// the origin), through the projection of its canvas.
bool ScreenPointToLocal(RectTransform& rt, glm::vec2 pixel, glm::vec2& local);

}  // namespace engine::ui
