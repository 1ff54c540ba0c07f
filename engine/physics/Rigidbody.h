#pragma once
// Rigidbody: makes its node a body moved by the simulation. Its shape is the
// compound of the solid colliders on its node and on child nodes (down to
// nodes with a body of their own). The body's origin is the node's origin;
// its centre of mass is the volume-weighted centre of those colliders.
//
// - Dynamic: gravity, forces and contacts move it; after each physics step
//   the node takes the body's pose. Moving the node from code teleports the
//   body there at the next step (keeping its velocity).
// - Kinematic: the body follows its node (or MovePosition/MoveRotation) and
//   pushes dynamic bodies; it is never moved by them.
// - freeze*: locks world-axis translation or rotation.
// - drag: velocity decays as exp(-drag * t); angularDrag likewise.
//
// Settings changed at run time take effect at the next physics step. While
// the component is disabled or gone its colliders are static shapes (or
// static trigger volumes) where the node stands.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodySlab.h"
#include "engine/physics/ObjectTag.h"

class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component, private TransformWatcher {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    Rigidbody();
    ~Rigidbody() override;

    // Linear velocity of the centre of mass, units per second.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);
    // Radians per second about world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& value);
    // A force acting through the next physics step, at the centre of mass.
    void AddForce(const glm::vec3& force);
    void AddTorque(const glm::vec3& torque);
    // An instant change of momentum.
    void AddImpulse(const glm::vec3& impulse);
    // Where the body goes at the next physics step; a kinematic body moves
    // there (pushing what is in the way), a dynamic one is teleported.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    void SetFreezeRotation(bool frozen);

    glm::vec3 WorldCenterOfMass() const;
    bool IsSleeping() const;
    void WakeUp();
    bool InSimulation() const { return inWorld; }
    // The solid colliders making up the body's shape, in shape order.
    const std::vector<Handle<Collider>>& Parts() const { return parts; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    struct Settings {
        float mass, drag, angularDrag;
        bool useGravity, isKinematic;
        bool freeze[6];
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const;
    void TransformChanged() override;

    PhysicsWorld* world = nullptr;
    bool inWorld = false;
    std::unique_ptr<btCompoundShape> compound;
    detail::BodyPointer body;
    detail::ObjectTag tag;
    std::vector<Handle<Collider>> parts;
    bool compoundInUse = false;
    bool childParts = false;       // parts on nodes below the body's
    glm::vec3 centerOfMass{0.0f};  // in the body's local frame
    Settings applied{};
    uint64_t syncedVersion = 0;
    int slot = -1;
    int dirtySlot = -1;   // in the world's list of bodies to push, or -1
    int insertSlot = -1;  // waiting to be put into the simulation, or -1
    int followers = 0;    // colliders with objects of their own that follow this body
    bool hasMovePosition = false, hasMoveRotation = false;
    bool moveApplied = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1, 0, 0, 0};
};

}  // namespace engine
