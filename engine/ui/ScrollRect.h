#pragma once
// ScrollRect: a content rect scrolled inside a viewport that clips it (a
// RectMask is added to the viewport when it has no mask). Dragging moves the
// content with the pointer; the mouse wheel scrolls by scrollSensitivity UI
// units per notch. Clamped keeps the content's edges from entering the view;
// Elastic lets them in while dragging and springs back; released content
// glides on (inertia) and slows by decelerationRate per second. Everything
// runs on real time.
//
// verticalNormalizedPosition: 0 shows the content's bottom, 1 its top.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Inspectable.h"
#include "engine/core/Settings.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };
bool ReadSetting(const Json& j, MovementType& out, const SettingContext& ctx);

class ScrollRect final : public Component,
                         public Inspectable,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Handle<RectTransform> content;
    // The node's own rect when not set.
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30.0f;

    // The normalised position after every move.
    Event<glm::vec2> onValueChanged;

    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    glm::vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = glm::vec2(0.0f); }

    void OnCreate() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void Inspect(nlohmann::json& entry) const override;

private:
    RectTransform* View();
    // The content's bounds in the viewport's local space.
    UIRect ContentBounds();
    // How far the content must move to sit within its limits.
    glm::vec2 LimitOffset(const UIRect& bounds, const UIRect& view) const;
    // Moves the content by a delta of the viewport's local space.
    void MoveContent(glm::vec2 delta);
    float Normalized(int axis);
    void SetNormalized(int axis, float value);
    glm::vec2 AllowedAxes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 velocity{0.0f};
    glm::vec2 previousMin{0.0f};
    bool hasPrevious = false;
};

}  // namespace engine::ui
