#pragma once
// PhysicsWorld: the rigid-body simulation (Bullet), a frame system the
// runtime adds to the engine. Each fixed step, after the components'
// physics ticks, FixedStep:
//   1. pushes placements from nodes into the simulation: static colliders,
//      triggers and kinematic bodies follow their nodes; a dynamic body whose
//      node code moved is teleported; changed settings (trigger flag, layer,
//      sizes, scale, mass, ...) are applied. Only nodes that told the world
//      they moved or changed layer are visited (TransformWatcher); settings,
//      which are plain fields, are compared on the components alone;
//   2. advances the simulation by exactly one step of dt (no wall clock, no
//      interpolation: the same inputs give the same results);
//   3. writes the pose of each body Bullet moved (the awake ones) to its node;
//   4. delivers the step's trigger events (TriggerListener.h).
//
// Colliders and rigid bodies join while they are enabled on active nodes.
// The Bullet objects belong to the components; the Bullet world to this system.
//
// Layers: which layer pairs collide comes from the resource
// "Physics/LayerCollisionMatrix" (LayerCollisionMatrix.h); without it every
// pair collides. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeCache.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btVector3;

namespace engine {

class Collider;
class Node;
class Rigidbody;
class TriggerTracker;

class PhysicsWorld final : public FrameSystem {
public:
    static constexpr const char* LayerMatrixResource = "Physics/LayerCollisionMatrix";
    // What an unlimited ray cast reaches.
    static constexpr float MaxRayDistance = 100000.0f;

    // Reads the layer matrix from these resources (nullptr: the current
    // engine's). Components already live in the current engine join at once.
    explicit PhysicsWorld(Resources* resources = nullptr);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's physics, or nullptr.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& value);

    const LayerCollisionMatrix& LayerMatrix() const { return matrix; }
    // Re-files every object under the new matrix: meant for set-up.
    void SetLayerMatrix(const LayerCollisionMatrix& value);

    // Nearest hit along the ray within maxDistance (infinity: MaxRayDistance)
    // on a layer in the mask. Rays starting inside a shape do not hit it.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                 RaycastHit* hit, QueryTriggers triggers = QueryTriggers::Ignore,
                 QuerySync sync = QuerySync::Everything);
    // Every collider the ray crosses (its nearest crossing), nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       LayerMask layerMask, QueryTriggers triggers = QueryTriggers::Ignore);

    // Step 1 above, on its own. Queries and character controller moves run it
    // first, so they see nodes where code just put them.
    void SyncTransforms();
    // Step 1 for what told the world of itself alone (QuerySync::MovedNodes): no comparison of
    // every component's settings.
    void SyncMoved();

    int64_t StepCount() const { return steps; }
    size_t TriggerContactCount() const;
    size_t BodyCount() const { return bodies.size(); }
    size_t ColliderCount() const { return colliders.size(); }
    // Distinct shared shapes in use by box, sphere and capsule colliders.
    size_t SharedShapeCount() const { return shapes.Count(); }
    btDiscreteDynamicsWorld& BulletWorld();

private:
    friend class Collider;
    friend class Rigidbody;
    struct Simulation;

    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c, bool leaving);
    void RefreshCollider(Collider& c);
    void PlaceCollider(Collider& c);
    void UnplaceCollider(Collider& c);
    void AttachBody(Rigidbody& rb);
    void DetachBody(Rigidbody& rb);
    void RebuildBody(Rigidbody& rb);
    // Out of the simulation with no shape, for a body whose node goes away.
    void TakeOut(Rigidbody& rb);
    void InsertBodies();
    void QueueBody(Rigidbody& rb);
    void QueueCollider(Collider& c);
    void PushQueued();
    template <class T>
    static void Enqueue(std::vector<T*>& queue, T& item);
    template <class T, class Push>
    static void Drain(std::vector<T*>& queue, Push push);
    Rigidbody* FindBodyFor(const Collider& c) const;
    void PushBody(Rigidbody& rb);
    void PushCollider(Collider& c);
    void PullMoved();
    void PullBody(Rigidbody& rb);
    void UpdatePartPose(Rigidbody& rb, Collider& c);
    void Teleport(Rigidbody& rb, const glm::vec3& position, const glm::quat& rotation);
    void WakeAround(const btCollisionObject& object);

    LayerCollisionMatrix matrix;
    detail::ShapeCache shapes;
    std::unique_ptr<Simulation> sim;
    std::unique_ptr<TriggerTracker> triggers;
    // Every registered component; each leaves its list before it goes.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    // Components whose node moved or whose settings changed since the last
    // push; a gone one leaves a nullptr.
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<Collider*> dirtyColliders;
    // Rebuilt bodies go back into the simulation together at the next push:
    // taking a body out and in again costs a walk over every pair Bullet keeps.
    std::vector<Rigidbody*> insertQueue;
    std::vector<Handle<Rigidbody>> kinematicMoves;
    std::vector<Handle<Collider>> refreshQueue;
    // The body taking in the colliders below it (AttachBody): built once they are in.
    Rigidbody* adopting = nullptr;
    int64_t steps = 0;
};

}  // namespace engine
