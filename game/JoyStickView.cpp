/*
 * Turns pointer events on the knob into a stick vector and announces it through three events.
 * Press and drag both go through GetJoyStickAxis, which moves the knob and returns its offset;
 * TouchedAxis then scales that offset by the radius for the listeners. Start must have stored the
 * rest point before the first touch, since offsets are measured from it.
 */
#include "game/JoyStickView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIGeometry.h"

SW_REGISTER_COMPONENT(JoyStickView, engine::Field("JoyStickRadius", &JoyStickView::JoyStickRadius),
                      engine::Field("JoyStickResetSpeed", &JoyStickView::JoyStickResetSpeed));

void JoyStickView::OnCreate() {
    selfTransform = GetNode().GetComponent<engine::ui::RectTransform>();
}

void JoyStickView::Start() {
    if (engine::ui::RectTransform* knob = selfTransform.Get()) originPosition = knob->AnchoredPosition();
}

glm::vec2 JoyStickView::TouchedAxis() const {
    // An offset of 30 with radius 60 gives 0.5. A radius of zero or less gives a zero vector
    // instead of a division by zero.
    return JoyStickRadius > 0.0f ? touchedAxis / JoyStickRadius : glm::vec2(0.0f);
}

glm::vec2 JoyStickView::GetJoyStickAxis(const engine::ui::PointerEventData& data) {
    engine::ui::RectTransform* knob = selfTransform.Get();
    if (!knob) return glm::vec2(0.0f);
    // The knob lies in its parent's plane: put it under the pointer there.
    engine::Node* base = GetNode().Parent();
    auto* plane = base ? base->GetComponent<engine::ui::RectTransform>() : nullptr;
    glm::vec2 local;
    // If the pointer can't be mapped onto the base, the knob stays put and its present offset is
    // returned.
    if (plane && engine::ui::ScreenPointToLocal(*plane, data.position, local)) {
        engine::Transform& t = knob->GetTransform();
        // The pointer gives only x and y, so the knob keeps its own depth.
        t.SetLocalPosition(glm::vec3(local, t.LocalPosition().z));
    }
    glm::vec2 offset = knob->AnchoredPosition() - originPosition;
    const float length = glm::length(offset);
    if (length >= JoyStickRadius) {
        // With radius 60, an offset of (120, 0) becomes (60, 0). The inner check matters when the
        // radius is 0 and the knob is at rest: 0 >= 0 gets here, and 0 / 0 must not happen.
        offset = length > 0.0f ? offset / length * JoyStickRadius : glm::vec2(0.0f);
        knob->SetAnchoredPosition(originPosition + offset);
    }
    return offset;
}

void JoyStickView::OnPointerDown(engine::ui::PointerEventData& data) {
    isTouched = true;
    touchedAxis = GetJoyStickAxis(data);
    OnJoyStickTouchBegin.Invoke(TouchedAxis());
}

void JoyStickView::OnDrag(engine::ui::PointerEventData& data) {
    touchedAxis = GetJoyStickAxis(data);
    OnJoyStickTouchMove.Invoke(TouchedAxis());
}

void JoyStickView::OnPointerUp(engine::ui::PointerEventData& /*data*/) {
    isTouched = false;
    if (engine::ui::RectTransform* knob = selfTransform.Get()) knob->SetAnchoredPosition(originPosition);
    // Cleared before the end event, so a listener that asks TouchedAxis gets zero.
    touchedAxis = glm::vec2(0.0f);
    OnJoyStickTouchEnd.Invoke();
}

void JoyStickView::OnInitializePotentialDrag(engine::ui::PointerEventData& data) {
    data.useDragThreshold = false;
}

void JoyStickView::Update() {
    // A stick held at the rim keeps reporting without drag events.
    if (isTouched && glm::length(touchedAxis) >= JoyStickRadius) OnJoyStickTouchMove.Invoke(TouchedAxis());
    engine::ui::RectTransform* knob = selfTransform.Get();
    if (!knob) return;
    const glm::vec2 anchored = knob->AnchoredPosition();
    if (glm::length(anchored) > glm::length(originPosition)) {
        const float dt = engine::Engine::Current().time.DeltaTime();
        knob->SetAnchoredPosition(anchored - TouchedAxis() * dt * JoyStickResetSpeed);
    }
}
