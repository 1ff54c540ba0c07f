#pragma once
// RectTransform: the layout rectangle of a UI node, placed inside the rect of
// its parent by anchors, a pivot and offsets. UI space is x right, y up.
//
// The node's own transform stays the truth for placement: its local position
// is the pivot's position relative to the parent's pivot, so tweens of local
// position, scale and z rotation move, scale and rotate the element about its
// pivot. anchoredPosition is that same point measured from the anchor
// reference point (the pivot's spot within the anchor rectangle).
//
// Sync() reconciles the two, and every accessor below runs it first:
//   - anchoredPosition written by code: the local position follows;
//   - local position changed from outside (a tween, re-parenting that kept
//     the world position): anchoredPosition follows;
//   - otherwise, when the anchor reference moved (the parent's rect changed,
//     the screen was resized, anchors or pivot were edited): the anchored
//     position is kept and the local position follows.
// Plain fields may be edited directly; the next accessor or the UI system's
// per-frame pass applies them.
#include <array>
#include <optional>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Inspectable.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

class Canvas;

class RectTransform final : public Component, public Inspectable {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // Size minus the anchor rectangle's size: the full size for point anchors.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Applies edits of the fields and follows moves of the node and its parent.
    void Sync();
    void OnCreate() override { Sync(); }

    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 SizeDelta();
    void SetSizeDelta(glm::vec2 value);
    // Lower-left corner relative to the lower-left anchor; upper-right corner
    // relative to the upper-right anchor. Setting one keeps the other corner.
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMax();
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    // Resizes without moving the anchors (sizeDelta absorbs the difference).
    void SetSize(glm::vec2 size);

    // The computed rect in the node's local space (the pivot is the origin).
    UIRect Rect();
    glm::vec2 Size() { return Rect().Size(); }
    // The parent's rect in the parent's local space; empty at the origin when
    // the parent has no RectTransform.
    UIRect ParentRect();
    // Lower-left, upper-left, upper-right, lower-right corners in world space.
    std::array<glm::vec3, 4> WorldCorners();

    // The outermost canvas above (or on) this node, or nullptr.
    Canvas* RootCanvas() const;

    void Inspect(nlohmann::json& entry) const override;

private:
    friend class Canvas;
    friend struct RectTransformSettings;

    glm::vec2 AnchorReference(const UIRect& parent) const;
    void ApplyPendingOffsets();

    // The root canvas places this node itself (screen canvases).
    Handle<Canvas> drivingCanvas;
    bool placed = false;
    glm::vec2 lastLocal{0.0f};
    glm::vec2 lastAnchored{0.0f};
    glm::vec2 lastReference{0.0f};
    std::optional<glm::vec2> pendingOffsetMin;
    std::optional<glm::vec2> pendingOffsetMax;
};

// The RectTransform of the node, added when missing.
RectTransform& EnsureRectTransform(Node& node);

}  // namespace engine::ui
