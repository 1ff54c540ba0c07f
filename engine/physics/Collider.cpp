/*
 * Connects a collider component to the physics world. Enabling attaches it to the current world;
 * disabling, transform changes and refreshes then go to the world held in `world`, and do nothing
 * while that is null.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

SW_REGISTER_COMPONENT(Collider, Field("center", &Collider::center), Field("isTrigger", &Collider::isTrigger));

Collider::Collider() = default;

Collider::~Collider() {
    // OnDisable normally took it out already; this covers a world that outlived the lifecycle.
    if (world) world->DetachCollider(*this, false);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AttachCollider(*this);
}

void Collider::OnDisable() {
    if (world) world->DetachCollider(*this, true);
}

void Collider::TransformChanged() {
    if (world) world->QueueCollider(*this);
}

bool Collider::BuiltSettingsChanged() const {
    // A controller's trigger setting counts as false on both sides, so switching it on never
    // reports a change.
    return (isTrigger && !IsController()) != builtTrigger || center != builtCenter || ShapeSettingsChanged();
}

void Collider::SetTrigger(bool value) {
    isTrigger = value;
    // Refreshes only when the effective trigger state differs from the built one.
    if (world && builtTrigger != (value && !IsController())) world->RefreshCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The body handle is consulted only while the collider has a mode, so a leftover one is not
    // reported.
    return mode == Mode::None ? nullptr : body.Get();
}

bool Collider::InSimulation() const {
    return mode != Mode::None;
}

void Collider::Refresh() {
    if (world) world->RefreshCollider(*this);
}

Collider::Pose Collider::WorldPose() const {
    const Transform& t = GetNode().transform;
    return {t.TransformPoint(center + ShapeOffset()), t.Rotation()};
}

void Collider::MarkSynced() {
    // Must follow the node's move: CharacterController::Move calls it after SetPosition, so the
    // version noted includes that change.
    syncedVersion = GetNode().transform.Version();
}

}  // namespace engine
