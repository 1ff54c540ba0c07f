#include "game/InputManager.h"

#include "engine/core/ComponentRegistry.h"

SW_REGISTER_COMPONENT(InputManager);

void InputManager::SetValue(glm::vec2 TouchedAxis) {
    horizontalValue = TouchedAxis.x;
    verticalValue = TouchedAxis.y;
}
