#pragma once
// Pointer events of a UI control handed to call lists that whoever places the button fills.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

class GameButton : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IPointerEnterHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;

    engine::Event<> onPointerDown;
    engine::Event<> onPointerUp;
    engine::Event<> onPointerEnter;
};
