/*
 * Answers static input queries by passing each one to the input system of the current engine.
 * Every function wraps its query in a lambda and gives it to one shared helper, together with the
 * value to return when no system is found. Nothing is stored here, so the answers follow whichever
 * engine is current at the moment of the call.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// R is deduced from the idle value alone, so that argument fixes the return type and the query's
// result is converted to it. f runs before Ask returns, so a lambda holding a string_view does not
// outlive the caller's text.
template <class F, class R>
R Ask(F f, R idle) {
    const InputSystem* input = InputSystem::CurrentOrNull();
    return input ? f(*input) : idle;
}

}  // namespace

bool Input::GetKey(std::string_view n) {
    return Ask([n](const InputSystem& i) { return i.GetKey(n); }, false);
}
bool Input::GetKeyDown(std::string_view n) {
    return Ask([n](const InputSystem& i) { return i.GetKeyDown(n); }, false);
}
bool Input::GetKeyUp(std::string_view n) {
    return Ask([n](const InputSystem& i) { return i.GetKeyUp(n); }, false);
}
bool Input::GetKey(SDL_Scancode k) {
    return Ask([k](const InputSystem& i) { return i.GetKey(k); }, false);
}
bool Input::GetKeyDown(SDL_Scancode k) {
    return Ask([k](const InputSystem& i) { return i.GetKeyDown(k); }, false);
}
bool Input::GetKeyUp(SDL_Scancode k) {
    return Ask([k](const InputSystem& i) { return i.GetKeyUp(k); }, false);
}

glm::vec2 Input::MousePosition() {
    return Ask([](const InputSystem& i) { return i.MousePosition(); }, glm::vec2(0.0f));
}
glm::vec2 Input::MouseWheel() {
    return Ask([](const InputSystem& i) { return i.MouseWheel(); }, glm::vec2(0.0f));
}
bool Input::GetMouseButton(int b) {
    return Ask([b](const InputSystem& i) { return i.GetMouseButton(b); }, false);
}
bool Input::GetMouseButtonDown(int b) {
    return Ask([b](const InputSystem& i) { return i.GetMouseButtonDown(b); }, false);
}
bool Input::GetMouseButtonUp(int b) {
    return Ask([b](const InputSystem& i) { return i.GetMouseButtonUp(b); }, false);
}

int Input::TouchCount() {
    return Ask([](const InputSystem& i) { return i.TouchCount(); }, 0);
}
Touch Input::GetTouch(int index) {
    return Ask([index](const InputSystem& i) { return i.GetTouch(index); }, Touch{});
}

bool Input::GetGamepadButton(SDL_GameControllerButton b) {
    return Ask([b](const InputSystem& i) { return i.GetGamepadButton(b); }, false);
}
bool Input::GetGamepadButtonDown(SDL_GameControllerButton b) {
    return Ask([b](const InputSystem& i) { return i.GetGamepadButtonDown(b); }, false);
}

float Input::GetAxis(std::string_view n) {
    return Ask([n](const InputSystem& i) { return i.GetAxis(n); }, 0.0f);
}
float Input::GetAxisRaw(std::string_view n) {
    return Ask([n](const InputSystem& i) { return i.GetAxisRaw(n); }, 0.0f);
}

const Gesture* Input::CurrentGesture() {
    // A bare nullptr would make R std::nullptr_t, to which a Gesture pointer does not convert, so
    // the cast names the pointer type.
    return Ask([](const InputSystem& i) { return i.gestures.Current(); },
               static_cast<const Gesture*>(nullptr));
}

}  // namespace engine
