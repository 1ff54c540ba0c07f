#pragma once
// Collider: a collision shape on a node, the base of the box, sphere, capsule,
// terrain and mesh colliders and of the character controller.
//
// - With a live Rigidbody on its node or on an ancestor, a solid collider is a
//   part of that body's shape and moves with it. A trigger keeps a volume of
//   its own that follows the body. Terrain and mesh colliders are never parts:
//   under a body they follow it as kinematic geometry.
// - Without a body the collider is static; code may still move its node and
//   the shape follows at the next physics step.
// - isTrigger makes it a volume that blocks nothing and reports contacts to
//   TriggerListener components (see TriggerListener.h). It may be switched at
//   run time (a dead animal's box becomes food).
// - Shapes follow the node's lossy scale; `center` is in the node's local space.
// - The collider is in the simulation while it is enabled on an active node.
//   Leaving it while inside a trigger volume sends the exit at once.
//
// Settings changed at run time (isTrigger, center, sizes, the node's layer or
// scale) take effect at the next physics step, or at once through Refresh().
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/ObjectTag.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
class ShapeCache;
}

class Collider : public Component, private TransformWatcher {
public:
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    Collider();
    ~Collider() override;

    // Switches between trigger and solid at once.
    void SetTrigger(bool value);
    // The live body this collider belongs to, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider's shape takes part in the simulation.
    bool InSimulation() const;
    // Applies changed settings now instead of at the next physics step.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

protected:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };

    // The shape at this world scale; nullptr when the settings describe none.
    // Plain shapes come from the cache and are shared: never change one.
    virtual std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale,
                                                         detail::ShapeCache& shapes) = 0;
    // Whether settings read by BuildShape changed since it last ran.
    virtual bool ShapeSettingsChanged() const = 0;
    // Where the shape's own origin sits relative to `center`, in local units.
    virtual glm::vec3 ShapeOffset() const { return glm::vec3(0.0f); }
    virtual bool CanJoinBody() const { return true; }
    virtual bool IsController() const { return false; }
    // World placement of the shape's origin.
    virtual Pose WorldPose() const;

    PhysicsWorld* Simulation() const { return world; }
    btCollisionObject* Object() const { return object.get(); }
    btCollisionShape* Shape() const { return shape.get(); }
    // Marks the node's current placement as the one the simulation has.
    void MarkSynced();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    enum class Mode { None, Part, Standalone };
    void TransformChanged() override;
    // Whether a setting the simulation holds differs from its field now.
    bool BuiltSettingsChanged() const;

    PhysicsWorld* world = nullptr;  // set while registered
    Mode mode = Mode::None;
    std::shared_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    detail::ObjectTag tag;
    Handle<Rigidbody> body;
    int slot = -1;       // in the world's collider list
    int dirtySlot = -1;  // in the world's list of colliders to push, or -1
    bool builtTrigger = false;
    int builtLayer = 0;
    glm::vec3 builtScale{1.0f};
    glm::vec3 builtCenter{0.0f};
    uint64_t syncedVersion = 0;
    // Placement of a part in its body's frame, before the centre-of-mass shift.
    glm::vec3 partPosition{0.0f};
    glm::quat partRotation{1, 0, 0, 0};
};

}  // namespace engine
