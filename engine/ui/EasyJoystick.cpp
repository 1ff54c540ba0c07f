/*
 * Turns a finger's position or an externally supplied vector into one axis and a knob position.
 * Pointer handlers and SetExternalAxis set the axis and move the knob at once, while Update
 * reports the axis through onMove and Release raises onMoveEnd directly. The touched and external
 * flags say which source holds the knob, and a press clears external so that the finger wins. Both
 * paths need the rest point recorded by Start and call it themselves if it is not known yet.
 */
#include "engine/ui/EasyJoystick.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIGeometry.h"

namespace engine::ui {

SW_REGISTER_COMPONENT(EasyJoystick, Field("radius", &EasyJoystick::radius),
                      Field("deadZone", &EasyJoystick::deadZone), Field("knob", &EasyJoystick::knob));

void EasyJoystick::OnCreate() {
    EnsureRectTransform(GetNode());
    if (knob) return;
    Node* child = GetNode().FindChild("Knob");
    if (!child && GetNode().ChildCount() > 0) child = GetNode().Child(0);
    if (child) knob = &EnsureRectTransform(*child);
}

void EasyJoystick::Start() {
    if (RectTransform* k = knob.Get()) {
        knobRest = k->AnchoredPosition();
        restLocal = glm::vec2(k->GetTransform().LocalPosition());
        restKnown = true;
    }
}

void EasyJoystick::Follow(glm::vec2 pixel) {
    auto* base = GetNode().GetComponent<RectTransform>();
    if (!base) return;
    if (!restKnown) Start();
    glm::vec2 local;
    if (!ScreenPointToLocal(*base, pixel, local)) return;
    glm::vec2 offset = local - restLocal;
    const float length = glm::length(offset);
    // With radius 60, a finger 120 units right of rest gives (120, 0), cut to (60, 0), and so an
    // axis of (1, 0).
    if (radius > 0.0f && length > radius) offset *= radius / length;
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(knobRest + offset);
    axis = radius > 0.0f ? offset / radius : glm::vec2(0.0f);
    // Only the axis is zeroed; the knob has already moved and keeps showing the small deflection.
    if (glm::length(axis) < deadZone) axis = glm::vec2(0.0f);
    moved = true;
}

void EasyJoystick::SetExternalAxis(glm::vec2 value) {
    if (touched) return;
    if (!restKnown) Start();
    const float length = glm::length(value);
    if (length > 1.0f) value /= length;
    if (value == glm::vec2(0.0f)) {
        // Repeated zeros end an external hold just once, so onMoveEnd is not raised again.
        if (external) Release();
        return;
    }
    external = true;
    axis = glm::length(value) < deadZone ? glm::vec2(0.0f) : value;
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(knobRest + value * radius);
}

glm::vec2 EasyJoystick::KnobOffset() {
    RectTransform* k = knob.Get();
    return k && restKnown ? k->AnchoredPosition() - knobRest : glm::vec2(0.0f);
}

void EasyJoystick::Release() {
    touched = false;
    external = false;
    moved = false;
    // State is cleared before onMoveEnd, so its listeners already read a zero axis and an
    // untouched stick.
    axis = glm::vec2(0.0f);
    if (RectTransform* k = knob.Get(); k && restKnown) k->SetAnchoredPosition(knobRest);
    onMoveEnd.Invoke();
}

void EasyJoystick::OnPointerDown(PointerEventData& data) {
    if (touched || !GroupStateOf(GetNode()).interactable) return;
    touched = true;
    external = false;
    pointerId = data.pointerId;
    Follow(data.position);
}

void EasyJoystick::OnDrag(PointerEventData& data) {
    if (touched && data.pointerId == pointerId) Follow(data.position);
}

void EasyJoystick::OnPointerUp(PointerEventData& data) {
    if (touched && data.pointerId == pointerId) Release();
}

void EasyJoystick::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void EasyJoystick::Update() {
    if (external) {
        onMove.Invoke(axis);
        return;
    }
    if (!touched) return;
    // The moved flag lets a zero axis through once, so listeners hear of a finger that slid back
    // into the dead zone.
    if (moved || axis != glm::vec2(0.0f)) onMove.Invoke(axis);
    moved = false;
}

void EasyJoystick::OnDisable() {
    // A disabled component gets no pointer-up, and a touched flag left set would block later
    // presses.
    if (touched || external) Release();
}

}  // namespace engine::ui
