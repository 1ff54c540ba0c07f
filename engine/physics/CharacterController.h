#pragma once
// CharacterController: a walker moved by code, not by forces. Move(motion)
// sweeps an upright capsule through the world: it slides along walls, steps
// up ledges no higher than stepOffset, climbs slopes up to slopeLimit and
// stops at steeper ones, and keeps a skinWidth gap to what it touches. There
// is no gravity of its own: the caller adds a downward motion.
//
// It blocks rigid bodies like a kinematic capsule and takes part in trigger
// contacts like a body. It is never a trigger and never a part of a body.
// `height` is end to end; `center` is the capsule's centre in the node's local
// space. Sizes follow the node's scale (radius by the larger horizontal axis).
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

// What the last move touched, a mask.
struct CollisionFlags {
    static constexpr uint8_t None = 0;
    static constexpr uint8_t Sides = 1;
    static constexpr uint8_t Above = 2;
    static constexpr uint8_t Below = 4;
};

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.02f;
    // Shorter moves are not made at all.
    float minMoveDistance = 0.0f;

    // Set by Move: standing on walkable ground, and what the move touched.
    bool isGrounded = false;
    uint8_t collisionFlags = CollisionFlags::None;

    // Moves the node by up to `motion`, world units; returns collisionFlags.
    uint8_t Move(const glm::vec3& motion);
    // Of the last move, units per second of frame time.
    glm::vec3 Velocity() const { return velocity; }

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, detail::ShapeCache& shapes) override;
    bool ShapeSettingsChanged() const override { return radius != builtRadius || height != builtHeight; }
    bool CanJoinBody() const override { return false; }
    bool IsController() const override { return true; }
    // Upright whatever the node's rotation.
    Pose WorldPose() const override;

private:
    struct Hit {
        bool hit = false;
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
    };
    enum class Pass { Up, Side, Down };
    struct Outcome {
        glm::vec3 position{0.0f};
        uint8_t flags = CollisionFlags::None;
        bool stepped = false;
        bool steepLanding = false;
    };

    Hit Sweep(const glm::vec3& from, const glm::vec3& delta) const;
    glm::vec3 Depenetrate(glm::vec3 position) const;
    // edgeLimit: the highest point the walker may stand on (see Supports).
    glm::vec3 Slide(glm::vec3 position, const glm::vec3& delta, Pass pass, Outcome& out,
                    float edgeLimit) const;
    Outcome Attempt(const glm::vec3& start, const glm::vec3& motion, float step, bool snap) const;
    bool Walkable(const glm::vec3& normal) const;
    bool Supports(const Hit& hit, const glm::vec3& capsuleCenter, float edgeLimit) const;
    float HalfExtent() const;
    void PlaceObject(const glm::vec3& capsuleCenter) const;

    glm::vec3 velocity{0.0f};
    float builtRadius = 0.5f;
    float builtHeight = 2.0f;
};

}  // namespace engine
