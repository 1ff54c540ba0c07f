#pragma once
// Input for components: the InputSystem of the current engine. Without an
// engine or without an input system everything reads as idle (no key held,
// axes 0, no gesture), so game code runs unchanged where nobody gives input.
//
//   if (Input::GetKeyDown("LeftShift")) speed *= run;
//   float v = Input::GetAxis("Vertical");
#include <string_view>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>
#include <glm/glm.hpp>

#include "engine/input/Gesture.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetKey(SDL_Scancode key);
    static bool GetKeyDown(SDL_Scancode key);
    static bool GetKeyUp(SDL_Scancode key);

    static glm::vec2 MousePosition();
    static glm::vec2 MouseWheel();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int TouchCount();
    static Touch GetTouch(int index);

    static bool GetGamepadButton(SDL_GameControllerButton button);
    static bool GetGamepadButtonDown(SDL_GameControllerButton button);

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // This frame's gesture of the first finger, or nullptr.
    static const Gesture* CurrentGesture();
};

}  // namespace engine
