#pragma once
// Button: raises onClick when a press and a release land on it while it is
// interactable. Game code subscribes: button->onClick.Subscribe(handler, owner).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // A click from code (tools, scripted runs): raised only while interactable.
    void Click();

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine::ui
