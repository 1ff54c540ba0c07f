#pragma once
// A self-contained on-screen stick: put it on the knob, whose parent is the
// stick's base. The knob follows the pointer up to JoyStickRadius from its
// rest point and reports its offset as a vector of length 0 to 1.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class JoyStickView : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IInitializePotentialDragHandler {
public:
    void OnCreate() override;
    void Start() override;
    void Update() override;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    // The knob follows from the first move, not after a drag threshold.
    void OnInitializePotentialDrag(engine::ui::PointerEventData& data) override;

    glm::vec2 TouchedAxis() const;
    glm::vec2 GetJoyStickAxis(const engine::ui::PointerEventData& data);

    float JoyStickRadius = 60.0f;
    float JoyStickResetSpeed = 5.0f;
    engine::Handle<engine::ui::RectTransform> selfTransform;
    bool isTouched = false;
    glm::vec2 originPosition{0.0f};
    glm::vec2 touchedAxis{0.0f};

    engine::Event<glm::vec2> OnJoyStickTouchBegin;
    engine::Event<glm::vec2> OnJoyStickTouchMove;
    engine::Event<> OnJoyStickTouchEnd;
};
