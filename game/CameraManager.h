#pragma once
// The camera rig: parked in the main menu, the opening flight around the
// predator when a game starts, a drag orbit while a finger is down, and a
// smooth follow behind the predator otherwise. All work runs after the frame,
// so it sees the predator's final position.
#include <array>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "app/base/MangerBase.h"
#include "engine/core/Handle.h"
#include "game/CameraState.h"

namespace engine {
class Camera;
class Node;
class WaterLevel;
}  // namespace engine

class CameraManager : public MangerBase {
public:
    void Start() override;
    void LateUpdate() override;

    void SetCameraState(CameraState cameraState);
    // The camera straight onto the camera marker (after a teleport).
    void InitCameraPosition();
    // One step of a flight leg at 2.5 units per second of game time; `down` runs on arrival.
    void CameraAnimator(glm::vec3 targetPoint, const std::function<void()>& down = {});
    void CameraRotate();
    // A short shake of the view, strength in units at its start (a heavy hit); a stronger shake
    // replaces a weaker one.
    void Shake(float strength);
    float ShakeLeft() const { return shakeLeft; }

    // The predator's node.
    virtual engine::Node* target() const;
    engine::Node* cameraTrans();
    engine::Node* kookTrans();
    // Refilled with the current world positions of the three opening markers on every read.
    const std::array<glm::vec3, 3>* initPoint();

    float distance = 0.0f;
    float rot = 0.0f;
    float roll = 0.43633232f;
    float rotSpeed = 0.2f;
    engine::Handle<engine::Camera> mCamera;
    CameraState mCameraState = CameraState::Defaule;
    bool isGameInit = false;
    bool animState1 = false;
    bool animState2 = false;
    glm::vec3 cameraPos{0.0f};

private:
    void OpeningStep();
    void OrbitStep();
    void FollowStep();
    void LookAtEye();
    // Lifts the camera out of the water: below the sheet the water would vanish from view.
    void KeepAboveWater();
    engine::Transform* CameraTransform() const;

    engine::Handle<engine::Node> _cameraTrans;
    engine::Handle<engine::Node> _lookTrans;
    std::optional<std::array<glm::vec3, 3>> _initPoint;
    void ApplyShake();

    engine::Handle<engine::WaterLevel> water;
    float shakeLeft = 0.0f;
    float shakeStrength = 0.0f;
    // The shake's offset added last frame, taken out before the rig moves the camera again.
    glm::vec3 shakeOffset{0.0f};
    int waterSearch = 0;
};
