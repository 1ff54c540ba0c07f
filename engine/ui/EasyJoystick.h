#pragma once
// EasyJoystick: the on-screen stick. Put it on the base image; the knob is an
// image child ("knob" setting, else the child named "Knob", else the first
// child). A press on the base puts the knob under the finger, at most radius
// UI units from its rest point; while the finger stays down onMove reports
// the axis values (-1..1 each, zero inside deadZone) every frame in which the
// finger moved or the knob is off centre. Lifting the finger returns the knob
// to rest and raises onMoveEnd once. The HUD finds it by node name
// ("EasyJoystick") and subscribes to both events.
//
// SetExternalAxis drives it from elsewhere (keys, a gamepad stick) the same way:
// while no finger holds it, the knob shows the deflection and onMove reports it
// every frame; going back to zero returns the knob and raises onMoveEnd once. A
// finger on the stick takes over until it lifts.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class EasyJoystick final : public Component,
                           public IPointerDownHandler,
                           public IDragHandler,
                           public IPointerUpHandler,
                           public IInitializePotentialDragHandler {
public:
    float radius = 60.0f;
    // Deflections shorter than this fraction of the radius read as rest.
    float deadZone = 0.1f;
    Handle<RectTransform> knob;

    Event<glm::vec2> onMove;
    Event<> onMoveEnd;

    glm::vec2 Axis() const { return axis; }
    bool IsTouched() const { return touched; }
    // -1..1 each; longer vectors are cut to length 1.
    void SetExternalAxis(glm::vec2 value);
    glm::vec2 KnobOffset();

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    void Follow(glm::vec2 pixel);
    void Release();

    bool touched = false;
    bool external = false;  // an external deflection holds the knob
    bool moved = false;
    int pointerId = 0;
    glm::vec2 axis{0.0f};
    glm::vec2 knobRest{0.0f};   // the knob's anchored position at rest
    glm::vec2 restLocal{0.0f};  // the knob's rest point in the base's local space
    bool restKnown = false;
};

}  // namespace engine::ui
