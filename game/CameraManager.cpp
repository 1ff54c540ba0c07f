/*
 * Moves the main camera once a frame, in LateUpdate, according to the camera state: parked, flying
 * the opening path, orbiting the player or following a marker on the player. LateUpdate first
 * takes off the previous frame's shake, then runs the step of the state, lifts the camera above
 * the water and adds the new shake last. The opening hands over to following by itself when its
 * last leg ends. Following keeps the orbit angle current, so an orbit begins from the side the
 * camera was on.
 */
#include "game/CameraManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "audio/AudioManager.h"
#include "characters/PlayerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/WaterLevel.h"
#include "game/GameManager.h"
#include "game/InputManager.h"

SW_REGISTER_COMPONENT(CameraManager, engine::Field("rotSpeed", &CameraManager::rotSpeed),
                      engine::Field("roll", &CameraManager::roll));

namespace {

constexpr float FlightSpeed = 2.5f;
constexpr float FollowSpeed = 8.0f;
constexpr float FollowSnap = 0.5f;
constexpr float Arrived = 0.001f;
// Two positions closer than this count as equal.
constexpr float SamePoint = 1e-5f;
const glm::vec3 ParkedPosition(500.0f, 100.0f, -100.0f);
// The lens stays this far above the water's surface.
constexpr float AboveWater = 0.6f;
// Frames between searches for the water while the world shows none.
constexpr int WaterSearchFrames = 30;
// A shake lasts this long, swinging this many radians a second.
constexpr float ShakeSeconds = 0.28f;
constexpr float ShakeRate = 70.0f;

// Steps at most maxStep along the straight line and lands exactly on the goal instead of
// overshooting. The zero-length test keeps the division below from dividing by zero.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

float FrameTime() {
    return engine::Engine::Current().time.DeltaTime();
}

}  // namespace

void CameraManager::Start() {
    mCamera = engine::Camera::Main();
}

void CameraManager::SetCameraState(CameraState cameraState) {
    // Entering GameStart again restarts the flight from the first point, even if it was already
    // under way.
    if (cameraState == CameraState::GameStart) isGameInit = true;
    mCameraState = cameraState;
}

engine::Node* CameraManager::target() const {
    PlayerManager* player = playerManager();
    return player ? player->playerObj() : nullptr;
}

engine::Node* CameraManager::cameraTrans() {
    // Looked up again whenever the handle is empty, so a new player's marker replaces a destroyed
    // one.
    if (!_cameraTrans) {
        if (engine::Node* t = target()) _cameraTrans = t->Find("SabertoothLP/CameraPoint");
    }
    return _cameraTrans.Get();
}

engine::Node* CameraManager::kookTrans() {
    if (!_lookTrans) {
        if (engine::Node* t = target()) _lookTrans = t->Find("SabertoothLP/EyePoint");
    }
    return _lookTrans.Get();
}

// Reads the three markers anew at each call, so the path moves with the player. If one is missing
// the result is nullptr, never a half-filled path.
const std::array<glm::vec3, 3>* CameraManager::initPoint() {
    if (!_initPoint) _initPoint.emplace();
    engine::Node* t = target();
    if (!t) return nullptr;
    const char* paths[3] = {"SabertoothLP/InitPoint/FirstPoint", "SabertoothLP/InitPoint/SecondPoint",
                            "SabertoothLP/InitPoint/ThirdlyPoint"};
    for (int i = 0; i < 3; ++i) {
        engine::Node* marker = t->Find(paths[i]);
        if (!marker) return nullptr;
        (*_initPoint)[i] = marker->transform.Position();
    }
    return &*_initPoint;
}

// The step methods use this result unchecked, relying on LateUpdate having returned early when
// there is no camera.
engine::Transform* CameraManager::CameraTransform() const {
    engine::Camera* camera = mCamera.Get();
    return camera ? &camera->GetTransform() : nullptr;
}

void CameraManager::InitCameraPosition() {
    engine::Transform* camera = CameraTransform();
    engine::Node* marker = cameraTrans();
    if (camera && marker) camera->SetPosition(marker->transform.Position());
}

void CameraManager::LateUpdate() {
    engine::Transform* camera = CameraTransform();
    if (!camera) return;
    // The steps must start from the unshaken position; otherwise each frame's offset would be
    // built into the next one and the camera would drift.
    if (shakeOffset != glm::vec3(0.0f)) camera->SetPosition(camera->Position() - shakeOffset);
    shakeOffset = glm::vec3(0.0f);
    switch (mCameraState) {
        case CameraState::Defaule:
            // A camera at the origin is left there: it counts as placed by hand.
            if (glm::length(camera->Position()) >= SamePoint) {
                camera->SetPosition(ParkedPosition);
                camera->SetEulerAngles(glm::vec3(0.0f));
            }
            break;
        case CameraState::GameStart:
            if (target()) OpeningStep();
            break;
        case CameraState::LookEnv:
            OrbitStep();
            break;
        case CameraState::LookTarget:
            FollowStep();
            break;
    }
    if (mCameraState == CameraState::Defaule) return;
    KeepAboveWater();
    ApplyShake();
}

void CameraManager::Shake(float strength) {
    // Compares strength times time left. With a shake of strength 1 and 0.14 s to go (0.14), a new
    // one of 0.4 (0.112) is ignored, while one of 0.6 (0.168) takes over.
    if (shakeLeft > 0.0f && strength * ShakeSeconds < shakeStrength * shakeLeft) return;
    shakeStrength = strength;
    shakeLeft = ShakeSeconds;
}

void CameraManager::ApplyShake() {
    if (shakeLeft <= 0.0f) return;
    shakeLeft = std::max(0.0f, shakeLeft - FrameTime());
    // Fast, fading, not random: the same hit always looks the same.
    const float fade = shakeLeft / ShakeSeconds, phase = (ShakeSeconds - shakeLeft) * ShakeRate;
    // The offset is in the camera's own axes, sideways and up. The fade falls from 1 to 0, so the
    // last frame adds nothing and the camera ends where its step put it.
    shakeOffset =
        shakeStrength * fade * glm::vec3(std::sin(phase), 0.6f * std::sin(phase * 1.7f + 1.0f), 0.0f);
    engine::Transform* camera = CameraTransform();
    camera->SetPosition(camera->Position() + camera->Rotation() * shakeOffset);
    // Kept in world space, because the camera may have turned by the time the next LateUpdate
    // subtracts it.
    shakeOffset = camera->Rotation() * shakeOffset;
}

void CameraManager::KeepAboveWater() {
    // The countdown runs only while no water is held, which spares a world search on every frame.
    if (!water && waterSearch-- <= 0) {
        water = GetNode().GetWorld().FindComponent<engine::WaterLevel>();
        waterSearch = WaterSearchFrames;
    }
    engine::WaterLevel* sheet = water.Get();
    engine::Transform* camera = CameraTransform();
    if (!sheet || !camera) return;
    glm::vec3 p = camera->Position();
    const float lowest = sheet->level + AboveWater;
    if (p.y >= lowest) return;
    p.y = lowest;
    camera->SetPosition(p);
    // Lifting the camera changes its angle to the eye point, so it is aimed again.
    LookAtEye();
}

void CameraManager::CameraAnimator(glm::vec3 targetPoint, const std::function<void()>& down) {
    engine::Transform* camera = CameraTransform();
    if (!camera) return;
    camera->SetPosition(MoveTowards(camera->Position(), targetPoint, FlightSpeed * FrameTime()));
    // MoveTowards lands exactly on the point, so this holds in the frame of arrival. It would hold
    // again on later calls, so the callback has to end its own leg.
    if (down && glm::length(camera->Position() - targetPoint) < Arrived) down();
}

void CameraManager::OpeningStep() {
    const std::array<glm::vec3, 3>* points = initPoint();
    if (!points) return;
    // The flag is cleared only once all markers are found, so the start waits for them.
    if (isGameInit) {
        isGameInit = false;
        CameraTransform()->SetPosition((*points)[0]);
        animState1 = true;
        animState2 = false;
    }
    if (animState1) {
        CameraAnimator((*points)[1], [this] {
            if (AudioManager* audio = audioManager()) audio->PlaySFX("Player - Start1");
            animState1 = false;
            animState2 = true;
        });
    }
    // Tested after the first leg, so the second begins in the same frame in which the first
    // arrives.
    if (animState2) {
        CameraAnimator((*points)[2], [this] {
            if (AudioManager* audio = audioManager()) audio->PlaySFX("Player-Start2");
            mCameraState = CameraState::LookTarget;
            // Only a game still being set up starts: a predator that died during the opening stays
            // at game over, and a menu entered meanwhile stays the menu.
            GameManager* game = gameManager();
            if (game && game->gameState() == GameState::GameInit) game->SetGameState(GameState::Battle);
        });
    }
    LookAtEye();
}

void CameraManager::OrbitStep() {
    engine::Node* player = target();
    engine::Node* marker = cameraTrans();
    if (!player || !marker) return;
    const glm::vec3 centre = player->transform.Position();
    // Measured only while zero; afterwards the orbit keeps its radius even if the marker moves.
    if (distance == 0.0f) distance = glm::length(marker->transform.Position() - centre);
    // A point on a sphere around the player: roll is the height angle and rot the heading, both in
    // radians. With both at 0 the camera sits at centre + (distance, 0, 0).
    cameraPos = centre + distance * glm::vec3(std::cos(roll) * std::cos(rot), std::sin(roll),
                                              std::cos(roll) * std::sin(rot));
    CameraTransform()->SetPosition(cameraPos);
    LookAtEye();
    // Runs after the placement, so a drag shows from the next frame on.
    CameraRotate();
}

void CameraManager::CameraRotate() {
    if (InputManager* input = inputManager()) rot -= input->deltaXPosition * rotSpeed;
}

void CameraManager::FollowStep() {
    engine::Node* marker = cameraTrans();
    if (!marker) return;
    const engine::Transform& m = marker->transform;
    // Turns the marker's yaw in degrees into the orbit heading: yaw 0 gives -pi/2, which puts the
    // orbit camera on the player's -z side.
    rot = (-90.0f - m.EulerAngles().y) * glm::pi<float>() * 2.0f / 360.0f;
    engine::Transform* camera = CameraTransform();
    // Within half a unit the camera locks onto the marker; further away it closes in at
    // FollowSpeed units a second, so a distant start is a glide and not a jump.
    if (glm::length(camera->Position() - m.Position()) < FollowSnap) {
        camera->SetPosition(m.Position());
    } else {
        camera->SetPosition(MoveTowards(camera->Position(), m.Position(), FollowSpeed * FrameTime()));
    }
    LookAtEye();
}

void CameraManager::LookAtEye() {
    if (engine::Node* eye = kookTrans()) CameraTransform()->LookAt(eye->transform.Position());
}
