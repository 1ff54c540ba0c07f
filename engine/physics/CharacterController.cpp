#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

SW_REGISTER_COMPONENT_WITH_BASE(CharacterController, Collider, Field("radius", &CharacterController::radius),
                                Field("height", &CharacterController::height),
                                Field("stepOffset", &CharacterController::stepOffset),
                                Field("slopeLimit", &CharacterController::slopeLimit),
                                Field("skinWidth", &CharacterController::skinWidth),
                                Field("minMoveDistance", &CharacterController::minMoveDistance));

namespace {

constexpr float Tiny = 1e-5f;
// Sweep-and-slide rounds per pass: a corner takes two, a crease three.
constexpr int MaxSlides = 4;
constexpr int MaxDepenetration = 4;
// Overlaps shallower than this are left alone (the skin keeps them rare).
constexpr float PenetrationTolerance = 1e-3f;
const glm::vec3 Up(0.0f, 1.0f, 0.0f);
// How far past an edge, and from how high above it, the ground under it is probed.
constexpr float EdgeProbeInset = 0.02f;
constexpr float EdgeProbeHeight = 0.05f;
constexpr float EdgeTolerance = 0.01f;

bool Blocks(const btCollisionObject* object, const btCollisionObject* self,
            const LayerCollisionMatrix& matrix, int layer) {
    if (object == self) return false;
    const detail::ObjectTag* tag = detail::TagOf(object);
    return tag && !tag->trigger && matrix.Collide(layer, tag->layer);
}

// Nearest solid surface the capsule would run into; surfaces it moves along
// or away from do not count, so it never sticks to the floor it stands on.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                  const LayerCollisionMatrix& matrix, int layer)
        : ClosestConvexResultCallback(from, to),
          self(self),
          matrix(matrix),
          layer(layer),
          motion(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, matrix, layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                         : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               result.m_hitNormalLocal;
        if (n.dot(motion) >= 0.0f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self;
    const LayerCollisionMatrix& matrix;
    int layer;
    btVector3 motion;
};

class GroundProbe : public btCollisionWorld::ClosestRayResultCallback {
public:
    GroundProbe(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                const LayerCollisionMatrix& matrix, int layer)
        : ClosestRayResultCallback(from, to), self(self), matrix(matrix), layer(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, matrix, layer);
    }

private:
    const btCollisionObject* self;
    const LayerCollisionMatrix& matrix;
    int layer;
};

// The deepest overlap of the capsule with solid geometry, as the push out of it.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject* self, const LayerCollisionMatrix& matrix, int layer)
        : self(self), matrix(matrix), layer(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, matrix, layer);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -point.getDistance();
        if (depth <= deepest) return 0.0f;
        deepest = depth;
        // The normal points from the second object to the first.
        btVector3 n = point.m_normalWorldOnB;
        push = ToGlm(a->getCollisionObject() == self ? n : -n) * depth;
        return 0.0f;
    }

    float deepest = PenetrationTolerance;
    glm::vec3 push{0.0f};

private:
    const btCollisionObject* self;
    const LayerCollisionMatrix& matrix;
    int layer;
};

}  // namespace

std::shared_ptr<btCollisionShape> CharacterController::BuildShape(const glm::vec3& scale,
                                                                  detail::ShapeCache&) {
    builtRadius = radius;
    builtHeight = height;
    glm::vec3 s = detail::ScaleAbs(scale);
    float r = std::max(std::abs(radius) * std::max(s.x, s.z), detail::MinShapeSize);
    float cylinder = std::max(std::abs(height) * s.y - 2.0f * r, 0.0f);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

Collider::Pose CharacterController::WorldPose() const {
    return {GetNode().transform.TransformPoint(center), glm::quat(1, 0, 0, 0)};
}

bool CharacterController::Walkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - Tiny;
}

float CharacterController::HalfExtent() const {
    const auto* capsule = static_cast<const btCapsuleShape*>(Shape());
    return capsule->getHalfHeight() + capsule->getRadius();
}

// Whether the walker can stand where the sweep touched. The round bottom meets
// the edge of a ledge at a slant whatever the ledge's top is like, so an edge
// no higher than edgeLimit counts when the surface just past it is walkable.
bool CharacterController::Supports(const Hit& hit, const glm::vec3& capsuleCenter, float edgeLimit) const {
    if (Walkable(hit.normal)) return true;
    if (hit.point.y > edgeLimit) return false;
    glm::vec3 across(hit.point.x - capsuleCenter.x, 0.0f, hit.point.z - capsuleCenter.z);
    float l = glm::length(across);
    if (l < Tiny) return false;
    glm::vec3 probe = hit.point + across / l * EdgeProbeInset + Up * EdgeProbeHeight;
    btVector3 from = ToBt(probe), to = ToBt(probe - Up * (2.0f * EdgeProbeHeight));
    PhysicsWorld& world = *Simulation();
    GroundProbe callback(from, to, Object(), world.LayerMatrix(), GetNode().Layer());
    world.BulletWorld().rayTest(from, to, callback);
    return callback.hasHit() && Walkable(glm::normalize(ToGlm(callback.m_hitNormalWorld)));
}

void CharacterController::PlaceObject(const glm::vec3& capsuleCenter) const {
    Object()->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(capsuleCenter)));
}

CharacterController::Hit CharacterController::Sweep(const glm::vec3& from, const glm::vec3& delta) const {
    Hit hit;
    float length = glm::length(delta);
    if (length < Tiny) return hit;
    PhysicsWorld& world = *Simulation();
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(from + delta));
    SweepCallback callback(a.getOrigin(), b.getOrigin(), Object(), world.LayerMatrix(), GetNode().Layer());
    world.BulletWorld().convexSweepTest(static_cast<const btConvexShape*>(Shape()), a, b, callback);
    if (!callback.hasHit()) return hit;
    hit.hit = true;
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = ToGlm(callback.m_hitPointWorld);
    glm::vec3 n = ToGlm(callback.m_hitNormalWorld);
    float l = glm::length(n);
    hit.normal = l > Tiny ? n / l : -delta / length;
    return hit;
}

glm::vec3 CharacterController::Depenetrate(glm::vec3 position) const {
    PhysicsWorld& world = *Simulation();
    for (int i = 0; i < MaxDepenetration; ++i) {
        PlaceObject(position);
        PenetrationCallback callback(Object(), world.LayerMatrix(), GetNode().Layer());
        world.BulletWorld().contactTest(Object(), callback);
        if (callback.deepest <= PenetrationTolerance) break;
        position += callback.push + glm::normalize(callback.push) * (skinWidth * 0.5f);
    }
    return position;
}

glm::vec3 CharacterController::Slide(glm::vec3 position, const glm::vec3& delta, Pass pass, Outcome& out,
                                     float edgeLimit) const {
    glm::vec3 remaining = delta;
    for (int i = 0; i < MaxSlides && glm::length(remaining) > Tiny; ++i) {
        Hit h = Sweep(position, remaining);
        if (!h.hit) {
            position += remaining;
            break;
        }
        float length = glm::length(remaining);
        glm::vec3 dir = remaining / length;
        float travel = std::max(0.0f, h.distance - skinWidth);
        position += dir * travel;
        const bool walkable = Walkable(h.normal);
        glm::vec3 n = h.normal;
        if (pass == Pass::Up) {
            out.flags |= CollisionFlags::Above;
            break;
        }
        if (pass == Pass::Down) {
            if (Supports(h, position, edgeLimit)) {
                out.flags |= CollisionFlags::Below;
                break;
            }
            // Too steep to stand on: slide down it.
            out.steepLanding = true;
            out.flags |= CollisionFlags::Sides;
        } else if (!walkable) {
            // A wall (or the edge of a ledge too high to step): slide along it
            // without climbing, whatever the slant of the contact.
            out.flags |= CollisionFlags::Sides;
            n.y = 0.0f;
            float l = glm::length(n);
            if (l < Tiny) break;
            n /= l;
        }
        glm::vec3 rest = dir * (length - travel);
        remaining = rest - n * glm::dot(rest, n);
    }
    return position;
}

CharacterController::Outcome CharacterController::Attempt(const glm::vec3& start, const glm::vec3& motion,
                                                          float step, bool snap) const {
    Outcome out;
    glm::vec3 position = start;
    const float feet = start.y - HalfExtent();
    const float vertical = motion.y;
    const glm::vec3 side(motion.x, 0.0f, motion.z);

    // Up by the step height (and any upward motion), across, then back down.
    const float up = step + std::max(vertical, 0.0f);
    float climbed = 0.0f;
    if (up > Tiny) {
        Hit h = Sweep(position, Up * up);
        climbed = h.hit ? std::max(0.0f, h.distance - skinWidth) : up;
        position.y += climbed;
        if (h.hit && vertical > 0.0f) out.flags |= CollisionFlags::Above;
    }
    const float stepUsed = std::min(step, climbed);
    out.stepped = stepUsed > Tiny;

    position = Slide(position, side, Pass::Side, out, feet);

    // Landing on what the step got over is fine; on anything higher is not.
    const float down = stepUsed + std::max(-vertical, 0.0f);
    if (down > Tiny) position = Slide(position, -Up * down, Pass::Down, out, feet + stepUsed + EdgeTolerance);

    // A walker on the ground stays on it going down slopes and small steps.
    if (snap && vertical <= 0.0f && !(out.flags & CollisionFlags::Below) && stepOffset > 0.0f) {
        Hit h = Sweep(position, -Up * stepOffset);
        if (h.hit && Supports(h, position, feet + EdgeTolerance)) {
            position.y -= std::max(0.0f, h.distance - skinWidth);
            out.flags |= CollisionFlags::Below;
        }
    }
    out.position = position;
    return out;
}

uint8_t CharacterController::Move(const glm::vec3& motion) {
    Node& node = GetNode();
    Engine* engine = Engine::CurrentOrNull();
    const float dt = engine ? engine->time.DeltaTime() : 0.0f;
    if (glm::length(motion) < minMoveDistance) return collisionFlags;
    if (PhysicsWorld* world = Simulation()) world->SyncTransforms();
    if (!Simulation() || !Object()) {
        // Outside a simulation nothing is in the way.
        node.transform.SetPosition(node.transform.Position() + motion);
        velocity = dt > 0.0f ? motion / dt : glm::vec3(0.0f);
        collisionFlags = CollisionFlags::None;
        isGrounded = false;
        return collisionFlags;
    }

    const glm::vec3 start = WorldPose().position;
    const glm::vec3 from = Depenetrate(start);
    const bool walking = motion.x * motion.x + motion.z * motion.z > Tiny * Tiny;
    Outcome out = Attempt(from, motion, walking ? std::max(stepOffset, 0.0f) : 0.0f, isGrounded);
    // A step that lands on a slope too steep to stand on would let the walker
    // climb it a step at a time: walk without stepping instead.
    if (out.stepped && out.steepLanding) out = Attempt(from, motion, 0.0f, isGrounded);

    const glm::vec3 delta = out.position - start;
    node.transform.SetPosition(node.transform.Position() + delta);
    PlaceObject(WorldPose().position);
    Simulation()->BulletWorld().updateSingleAabb(Object());
    MarkSynced();

    collisionFlags = out.flags;
    isGrounded = (out.flags & CollisionFlags::Below) != 0;
    velocity = dt > 0.0f ? delta / dt : glm::vec3(0.0f);
    return collisionFlags;
}

}  // namespace engine
