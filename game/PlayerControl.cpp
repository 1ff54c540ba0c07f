/*
 * Turns the movement axes into controller moves, frame by frame. Start keeps the starting speed as
 * the pace Update returns to. Update sets the speed, leaves early without a controller or for a
 * dead player, moves along the node's own axes and then corrects the height by a downward ray.
 */
#include "game/PlayerControl.h"

#include "characters/PlayerManager.h"
#include "characters/PlayerTriggerEvent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

SW_REGISTER_COMPONENT(PlayerControl, engine::Field("walk", &PlayerControl::walk),
                      engine::Field("run", &PlayerControl::run),
                      engine::Field("speed", &PlayerControl::speed));

void PlayerControl::Start() {
    controller = GetComponent<engine::CharacterController>();
    // Replaces any value the field had, so speed alone sets the pace: 10 gives 10, or 15 in a
    // boosted frame with run at 1.5.
    walk = speed;
}

void PlayerControl::Update() {
    const float v = engine::Input::GetAxis("Vertical");
    const float h = engine::Input::GetAxis("Horizontal");
    // The boost lasts only the frame of the key press.
    if (engine::Input::GetKeyDown("LeftShift")) {
        speed *= run;
    } else {
        speed = walk;
    }
    engine::CharacterController* cc = controller.Get();
    if (!cc) return;
    // On the predator's own node: a dead predator stays where it fell.
    if (auto* contacts = GetComponent<PlayerTriggerEvent>()) {
        if (PlayerManager* owner = contacts->playerManager.Get(); owner && owner->PlayerIsDeath()) return;
    }
    const engine::Transform& t = GetTransform();
    dir = v * t.Forward() + h * t.Right();
    cc->Move(dir * speed * engine::Engine::Current().time.DeltaTime());
    rayOrigin = t.Position() + 2.0f * t.Forward();
    ray = glm::vec3(0.0f, -1.0f, 0.0f);
    engine::RaycastHit hit;
    // A miss counts as ground at the origin.
    engine::Physics::Raycast(rayOrigin, ray, hit);
    // Not scaled by frame time: with the ground at 1 and the node at 3, it drops 2 at once.
    dirY = glm::vec3(0.0f, hit.point.y - t.Position().y, 0.0f);
    cc->Move(dirY);
}
