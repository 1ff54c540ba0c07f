/*
 * Passes pointer down, up and enter to the matching event, dropping the pointer data, so listeners
 * learn only that it happened.
 */
#include "game/GameButton.h"

#include "engine/core/ComponentRegistry.h"

SW_REGISTER_COMPONENT(GameButton);

void GameButton::OnPointerDown(engine::ui::PointerEventData& /*data*/) {
    onPointerDown.Invoke();
}

void GameButton::OnPointerUp(engine::ui::PointerEventData& /*data*/) {
    onPointerUp.Invoke();
}

void GameButton::OnPointerEnter(engine::ui::PointerEventData& /*data*/) {
    onPointerEnter.Invoke();
}
