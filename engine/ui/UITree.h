#pragma once
// Walks the UI trees in drawing order: root canvases (world canvases first,
// farthest first, then screen canvases by sortingOrder, then by hierarchy
// order), and within a canvas depth-first with later siblings on top.
// Inactive nodes and disabled components are skipped; groups multiply their
// alpha and decide whether graphics take pointers; masks clip what is below.
#include <array>
#include <vector>

#include "engine/render/Batch2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGeometry.h"

namespace engine {
class TextEngine;
}

namespace engine::ui {

class Canvas;

// A graphic that takes pointers, with the clip of the masks above it.
struct RaycastTarget {
    Graphic* graphic = nullptr;
    CanvasProjection projection;
    Rect2D clip;
    bool clipped = false;
};

class UITree {
public:
    // Root canvases in drawing order; reuses its buffers.
    const std::vector<Canvas*>& OrderedCanvases();

    // Draws every canvas (faces world canvases to the camera first).
    void Draw(Batch2D& batch, TextEngine* text);
    // Pointer targets in drawing order (the last one is on top).
    void CollectTargets(std::vector<RaycastTarget>& out);

private:
    struct WalkState {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        Rect2D clip;
        bool clipped = false;
    };
    struct CanvasKey {
        Canvas* canvas = nullptr;
        bool world = false;
        float distance = 0.0f;
        int sortingOrder = 0;
        int depth = 0;
        std::array<int, 16> path{};
    };

    void DrawNode(Node& node, WalkState state, DrawContext& context);
    void CollectNode(Node& node, WalkState state, const CanvasProjection& projection,
                     std::vector<RaycastTarget>& out);

    std::vector<CanvasKey> keys;
    std::vector<Canvas*> ordered;
};

// The screen bounds of a rect transform through a projection; false behind the camera.
bool ScreenBounds(RectTransform& rt, const CanvasProjection& projection, Rect2D& out);
// The target under the pixel, topmost first; nullptr when none.
const RaycastTarget* HitTest(const std::vector<RaycastTarget>& targets, glm::vec2 pixel);

}  // namespace engine::ui
