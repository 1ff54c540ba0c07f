/*
 * Gives game code its handle on a simulated body: it reads and writes velocities, applies forces
 * and impulses, and records move targets. Calls that touch the Bullet body check inWorld first, so
 * outside the simulation reads return a fallback and writes to the body are dropped. Enabling,
 * disabling and destruction attach or detach the component through PhysicsWorld. Node movement and
 * move targets only queue it there, and the world acts on them at its next push.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

SW_REGISTER_COMPONENT(Rigidbody, Field("mass", &Rigidbody::mass), Field("drag", &Rigidbody::drag),
                      Field("angularDrag", &Rigidbody::angularDrag),
                      Field("useGravity", &Rigidbody::useGravity),
                      Field("isKinematic", &Rigidbody::isKinematic),
                      Field("freezePositionX", &Rigidbody::freezePositionX),
                      Field("freezePositionY", &Rigidbody::freezePositionY),
                      Field("freezePositionZ", &Rigidbody::freezePositionZ),
                      Field("freezeRotationX", &Rigidbody::freezeRotationX),
                      Field("freezeRotationY", &Rigidbody::freezeRotationY),
                      Field("freezeRotationZ", &Rigidbody::freezeRotationZ));

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world) world->DetachBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AttachBody(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->DetachBody(*this);
}

void Rigidbody::TransformChanged() {
    if (world) world->QueueBody(*this);
}

// Snapshot in the member order of Settings, with freeze holding position x, y, z and then rotation
// x, y, z. A new setting must be added here as well as to the struct, or comparing snapshots will
// miss its changes.
Rigidbody::Settings Rigidbody::CurrentSettings() const {
    return {mass,
            drag,
            angularDrag,
            useGravity,
            isKinematic,
            {freezePositionX, freezePositionY, freezePositionZ, freezeRotationX, freezeRotationY,
             freezeRotationZ}};
}

namespace {

// Frozen axes take no velocity at all: the solver honours the factors, but a
// velocity written directly would still move the body along them.
glm::vec3 Unfrozen(const glm::vec3& v, bool x, bool y, bool z) {
    return {x ? 0.0f : v.x, y ? 0.0f : v.y, z ? 0.0f : v.z};
}

}  // namespace

glm::vec3 Rigidbody::Velocity() const {
    return inWorld ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    // Tests the applied mode, not the public field, so a switch of isKinematic counts only once
    // the world has applied it.
    if (!inWorld || applied.isKinematic) return;
    glm::vec3 v = Unfrozen(value, freezePositionX, freezePositionY, freezePositionZ);
    // Waking also restarts Bullet's sleep timer, so rewriting an unchanged velocity, such as zero
    // each frame, must not wake the body.
    if (v != ToGlm(body->getLinearVelocity())) body->activate(true);
    body->setLinearVelocity(ToBt(v));
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return inWorld ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    if (!inWorld || applied.isKinematic) return;
    glm::vec3 v = Unfrozen(value, freezeRotationX, freezeRotationY, freezeRotationZ);
    if (v != ToGlm(body->getAngularVelocity())) body->activate(true);
    body->setAngularVelocity(ToBt(v));
}

void Rigidbody::AddForce(const glm::vec3& force) {
    if (!inWorld || applied.isKinematic) return;
    // Bullet does not integrate a sleeping body, so the force would not move it without this.
    body->activate(true);
    body->applyCentralForce(ToBt(force));
}

void Rigidbody::AddTorque(const glm::vec3& torque) {
    if (!inWorld || applied.isKinematic) return;
    body->activate(true);
    body->applyTorque(ToBt(torque));
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
    if (!inWorld || applied.isKinematic) return;
    body->activate(true);
    // Changes velocity at once by impulse / mass: 10 on a mass of 2 adds 5 units per second.
    body->applyCentralImpulse(ToBt(impulse));
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // Stored even with no world; a later call overwrites the earlier target.
    movePosition = position;
    hasMovePosition = true;
    if (world) world->QueueBody(*this);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation = glm::normalize(rotation);
    hasMoveRotation = true;
    if (world) world->QueueBody(*this);
}

void Rigidbody::SetFreezeRotation(bool frozen) {
    // No queueing needed, since the world finds changed settings by comparison.
    freezeRotationX = freezeRotationY = freezeRotationZ = frozen;
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    // Bullet places a body's origin at its centre of mass; the fallback is the node's origin,
    // which can differ.
    if (inWorld) return ToGlm(body->getCenterOfMassPosition());
    return GetTransform().Position();
}

bool Rigidbody::IsSleeping() const {
    return inWorld && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (inWorld) body->activate(true);
}

}  // namespace engine
