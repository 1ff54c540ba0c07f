/*
 * Turns joystick deflection and camera gestures into steering values and camera states. SetValue
 * stores the raw deflection; Update then derives its strength and the forward and back flags, and
 * afterwards passes the current gesture to one of three handlers. A touch switches the camera to
 * looking around, and lifting the finger returns it to the target.
 */
#include "game/InputManager.h"

#include <cmath>

#include "app/base/ConstTables.h"
#include "app/base/GameFacade.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/CameraManager.h"

SW_REGISTER_COMPONENT(InputManager);

void InputManager::OnCreate() {
    // Touches on the HUD (its joystick, its buttons, the layer that covers the screen during the
    // opening) are not camera drags: otherwise a tap in the opening would stop it short of the battle.
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull())
        input->gestures.settings.ignoreTouchesOverUi = true;
}

void InputManager::SetValue(glm::vec2 TouchedAxis) {
    horizontalValue = TouchedAxis.x;
    verticalValue = TouchedAxis.y;
}

void InputManager::Update() {
    // Clearing the axes before the values below are derived makes the strength 0 and both flags
    // false, whatever SetValue stored since the last frame.
    if (!inputEnable) {
        verticalValue = 0.0f;
        horizontalValue = 0.0f;
    }
    // Length of the deflection: (0.6, 0.8) gives 1. From -0.1 to 0.1 vertically neither flag is
    // set.
    targetPosition = std::sqrt(verticalValue * verticalValue + horizontalValue * horizontalValue);
    isForward = verticalValue > 0.1f;
    isBack = verticalValue < -0.1f;

    const engine::Gesture* gesture = engine::Input::CurrentGesture();
    // Steering is already up to date here, so returning early loses no joystick input.
    if (!gesture || !facade().HasManager(ManagerName::CameraManager)) return;
    switch (gesture->type) {
        case engine::GestureType::TouchStart:
            On_TouchStart(*gesture);
            break;
        case engine::GestureType::TouchDown:
            On_TouchDown(*gesture);
            break;
        case engine::GestureType::TouchUp:
            On_TouchUp(*gesture);
            break;
    }
}

void InputManager::On_TouchStart(const engine::Gesture& /*gesture*/) {
    if (CameraManager* camera = cameraManager()) camera->SetCameraState(CameraState::LookEnv);
}

void InputManager::On_TouchDown(const engine::Gesture& gesture) {
    deltaXPosition = gesture.deltaPosition.x * engine::Engine::Current().time.DeltaTime() * 0.3f;
}

void InputManager::On_TouchUp(const engine::Gesture& /*gesture*/) {
    if (CameraManager* camera = cameraManager()) camera->SetCameraState(CameraState::LookTarget);
}
