/*
 * Sends pointer clicks and scripted clicks through one check of the button's state before raising
 * the event.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

SW_REGISTER_COMPONENT_WITH_BASE(Button, Selectable);

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

}  // namespace engine::ui
