/*
 * Scrolls a content rect by drag, wheel, glide and spring-back. All of these measure the content's
 * bounds in the viewport's local space, work out a delta there, correct it through LimitOffset
 * unless movement is unrestricted, and hand it to MoveContent, which writes the anchored position
 * and raises onValueChanged. A drag must begin successfully before OnDrag does anything, since it
 * works from the recorded start points. LateUpdate measures velocity while dragging and spends it
 * after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/EnumSetting.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIGeometry.h"

namespace engine::ui {
namespace {

// Velocities below this (units per second) stop the glide.
constexpr float RestSpeed = 1.0f;
// Within this distance an elastic spring-back snaps into place.
constexpr float SnapDistance = 0.5f;

// How far content dragged past its limit by `over` shows: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    // The result keeps the sign of the overshoot and approaches viewSize without reaching it: 100
    // units past the limit of a 100 unit view show as about 35.5. A view without size would divide
    // by zero.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

bool ReadSetting(const Json& j, MovementType& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 3> Names = {"Unrestricted", "Elastic", "Clamped"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(ScrollRect, Field("content", &ScrollRect::content),
                      Field("viewport", &ScrollRect::viewport), Field("horizontal", &ScrollRect::horizontal),
                      Field("vertical", &ScrollRect::vertical),
                      Field("movementType", &ScrollRect::movementType),
                      Field("elasticity", &ScrollRect::elasticity), Field("inertia", &ScrollRect::inertia),
                      Field("decelerationRate", &ScrollRect::decelerationRate),
                      Field("scrollSensitivity", &ScrollRect::scrollSensitivity));

void ScrollRect::OnCreate() {
    if (!viewport) viewport = &EnsureRectTransform(GetNode());
    Node& view = viewport->GetNode();
    if (!view.GetComponent<RectMask>()) view.AddComponent<RectMask>();
}

// Falls back to the node's own rect when the viewport handle yields nothing, so callers must still
// handle null.
RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetNode().GetComponent<RectTransform>();
}

// Takes the smallest upright box around the four transformed corners, so scaled or rotated content
// is measured as it appears in the viewport. Missing content or viewport gives an empty rect.
UIRect ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    const Transform& vt = v->GetTransform();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : c->WorldCorners()) {
        const glm::vec2 p(vt.InverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

glm::vec2 ScrollRect::LimitOffset(const UIRect& bounds, const UIRect& view) const {
    glm::vec2 offset(0.0f);
    const glm::vec2 allowed = AllowedAxes();
    for (int a = 0; a < 2; ++a) {
        // An axis that may not scroll reports no correction, wherever the content lies.
        if (allowed[a] == 0.0f) continue;
        const float size = bounds.max[a] - bounds.min[a];
        float target;
        if (size >= view.max[a] - view.min[a]) {
            // For a view from 0 to 100 and content 300 long, the content's minimum must lie
            // between -200 and 0; at 20 the offset is -20. The size test above also keeps the
            // lower bound of the clamp from exceeding the upper one.
            target = std::clamp(bounds.min[a], view.max[a] - size, view.min[a]);
        } else {
            // Content smaller than the view rests at the top (vertical) or the left.
            target = a == 1 ? view.max[a] - size : view.min[a];
        }
        offset[a] = target - bounds.min[a];
    }
    return offset;
}

// The anchored position is measured in the parent's space, so the delta is converted from the
// viewport through world space. Converting two points and subtracting them cancels the translation
// and leaves rotation and scale. A zero delta returns early and raises no event.
void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || delta == glm::vec2(0.0f)) return;
    const Transform& vt = v->GetTransform();
    const glm::vec3 w0 = vt.TransformPoint(glm::vec3(0.0f));
    const glm::vec3 w1 = vt.TransformPoint(glm::vec3(delta, 0.0f));
    glm::vec3 local = w1 - w0;
    if (const Node* parent = c->GetNode().Parent()) {
        local = parent->transform.InverseTransformPoint(w1) - parent->transform.InverseTransformPoint(w0);
    }
    c->SetAnchoredPosition(c->AnchoredPosition() + glm::vec2(local));
    onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

// The share of the hidden length that lies before the view's lower edge: a view from 0 to 100 over
// content from -50 to 250 hides 200, and 50 / 200 gives 0.25.
float ScrollRect::Normalized(int axis) {
    RectTransform* v = View();
    if (!v || !content) return 0.0f;
    const UIRect b = ContentBounds();
    const UIRect view = v->Rect();
    const float hidden = (b.max[axis] - b.min[axis]) - (view.max[axis] - view.min[axis]);
    // With nothing hidden there is no length to divide by, so the answer is one of the two ends.
    if (hidden <= 1e-4f) return view.min[axis] > b.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - b.min[axis]) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* v = View();
    if (!v || !content) return;
    const UIRect b = ContentBounds();
    const UIRect view = v->Rect();
    const float hidden = (b.max[axis] - b.min[axis]) - (view.max[axis] - view.min[axis]);
    if (hidden <= 1e-4f) return;
    glm::vec2 delta(0.0f);
    // The inverse of Normalized: with 200 hidden and the view starting at 0, a value of 1 puts the
    // content's minimum at -200. Values outside 0 to 1 are clamped first.
    delta[axis] = (view.min[axis] - std::clamp(value, 0.0f, 1.0f) * hidden) - b.min[axis];
    MoveContent(delta);
}

float ScrollRect::VerticalNormalizedPosition() {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
float ScrollRect::HorizontalNormalizedPosition() {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}

// Pressing stops a running glide even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!v || !content) return;
    // If the point cannot be mapped into the viewport, dragging stays false and later OnDrag calls
    // do nothing.
    if (!ScreenPointToLocal(*v, data.position, pointerStart)) return;
    contentStart = ContentBounds().min;
    velocity = glm::vec2(0.0f);
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!dragging || !v) return;
    glm::vec2 local;
    if (!ScreenPointToLocal(*v, data.position, local)) return;
    const UIRect bounds = ContentBounds();
    const UIRect view = v->Rect();
    // Worked out from the start of the drag and not from the last step, so the resistance below is
    // applied once to the whole overshoot and does not build up over events.
    glm::vec2 target = contentStart + (local - pointerStart) * AllowedAxes();
    if (movementType != MovementType::Unrestricted) {
        const UIRect moved{target, target + bounds.Size()};
        const glm::vec2 limit = LimitOffset(moved, view);
        for (int a = 0; a < 2; ++a) {
            if (limit[a] == 0.0f) continue;
            // Clamped takes the full correction. Elastic leaves the damped part visible: 50 past
            // the edge of a 100 unit view gives a limit of -50 and a damped -21.6, so the target
            // is pulled back by 28.4 and shows 21.6.
            target[a] += movementType == MovementType::Elastic
                             ? limit[a] - RubberDelta(limit[a], view.max[a] - view.min[a])
                             : limit[a];
        }
    }
    MoveContent((target - bounds.min) * AllowedAxes());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* v = View();
    if (!v || !content) return;
    float amount = data.scrollDelta.y;
    // A purely sideways wheel movement stands in for the vertical one.
    if (amount == 0.0f) amount = -data.scrollDelta.x;
    glm::vec2 delta(0.0f);
    // Wheel away from the user shows what lies above: the content moves down.
    if (vertical) {
        // The vertical axis takes the wheel when both are enabled. One notch at sensitivity 30
        // moves the content by -30.
        delta.y = -amount * scrollSensitivity;
    } else if (horizontal) {
        delta.x = amount * scrollSensitivity;
    }
    const UIRect bounds = ContentBounds();
    const UIRect moved{bounds.min + delta, bounds.max + delta};
    // The limits apply to the position after the step, so the wheel stops at the edge in Elastic
    // mode too.
    if (movementType != MovementType::Unrestricted) delta += LimitOffset(moved, v->Rect());
    MoveContent(delta);
}

void ScrollRect::LateUpdate() {
    RectTransform* v = View();
    if (!v || !content) return;
    const float dt = Engine::Current().time.UnscaledDeltaTime();
    // The velocity below divides by dt.
    if (dt <= 0.0f) return;
    const UIRect view = v->Rect();
    UIRect bounds = ContentBounds();
    if (dragging) {
        if (inertia && hasPrevious) {
            const glm::vec2 now = (bounds.min - previousMin) / dt;
            // Blends towards the measured speed to smooth out jitter: a frame of 0.02 s closes 20%
            // of the gap. The cap at 1 keeps a long frame from overshooting.
            velocity += (now - velocity) * std::min(1.0f, dt * 10.0f);
        }
    } else {
        glm::vec2 move(0.0f);
        const glm::vec2 limit =
            movementType == MovementType::Unrestricted ? glm::vec2(0.0f) : LimitOffset(bounds, view);
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && limit[a] != 0.0f) {
                // Exponential approach, so the speed of the return does not depend on the frame
                // rate: after a time equal to elasticity about 63% of the distance is covered. The
                // lower bound on elasticity avoids a division by zero.
                const float step = limit[a] * (1.0f - std::exp(-dt / std::max(elasticity, 1e-3f)));
                // An exponential never quite arrives, so the last stretch is taken in one step.
                move[a] = std::abs(limit[a] - step) < SnapDistance ? limit[a] : step;
                velocity[a] = 0.0f;
            } else if (inertia && velocity[a] != 0.0f) {
                // The rate is the share of speed left after one second: at 0.135, 1000 units per
                // second fall to 135.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < RestSpeed) velocity[a] = 0.0f;
                move[a] = velocity[a] * dt;
            } else {
                velocity[a] = 0.0f;
            }
        }
        // Trims the glide so that it ends exactly at the limit, and drops the velocity on that
        // axis so the content does not keep pushing against the edge.
        if (movementType == MovementType::Clamped) {
            const UIRect moved{bounds.min + move, bounds.max + move};
            const glm::vec2 clamp = LimitOffset(moved, view);
            for (int a = 0; a < 2; ++a) {
                if (clamp[a] != 0.0f) velocity[a] = 0.0f;
            }
            move += clamp;
        }
        move *= AllowedAxes();
        if (move != glm::vec2(0.0f)) {
            MoveContent(move);
            bounds = ContentBounds();
        }
    }
    // Recorded after the move, and also while not dragging, so that the first frame of a drag has
    // a recent position to measure from.
    previousMin = bounds.min;
    hasPrevious = true;
}

void ScrollRect::Inspect(nlohmann::json& entry) const {
    auto& self = const_cast<ScrollRect&>(*this);
    entry["verticalNormalizedPosition"] = self.VerticalNormalizedPosition();
}

}  // namespace engine::ui
