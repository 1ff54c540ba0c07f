#pragma once
// The steering hub: the latest joystick deflection and the values the predator reads from it each
// frame, the drag value of the camera orbit, and the switch the game flow uses during the opening.
#include <glm/glm.hpp>

#include "app/base/MangerBase.h"

namespace engine {
struct Gesture;
}

class InputManager : public MangerBase {
public:
    void OnCreate() override;
    void Update() override;

    // The joystick's deflection: x is horizontalValue, y is verticalValue.
    void SetValue(glm::vec2 TouchedAxis);
    void On_TouchStart(const engine::Gesture& gesture);
    void On_TouchDown(const engine::Gesture& gesture);
    void On_TouchUp(const engine::Gesture& gesture);

    bool inputEnable = true;
    float verticalValue = 0.0f;
    float horizontalValue = 0.0f;
    float targetPosition = 0.0f;
    bool isForward = false;
    bool isBack = false;
    float deltaXPosition = 0.0f;
};
