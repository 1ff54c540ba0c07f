// Ray casts of PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/NodeAccess.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using detail::ObjectTag;
using detail::TagOf;
using detail::ToBt;
using detail::ToGlm;

namespace {

// Ray ends outside everything are pulled in to the world's bounds, so a long
// ray keeps the precision of a short one.
constexpr float BoundsMargin = 1.0f;

// `start` and `end` are distances from `origin` along the unit direction. Bullet's hit fractions
// run from 0 at `start` to 1 at `end`, not over the caller's whole ray.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit
    float start = 0.0f;   // the part of the ray that is cast
    float end = 0.0f;
};

// False when nothing can be hit: no direction, no length, or outside the world.
bool PrepareRay(const btBroadphaseInterface& broadphase, const glm::vec3& origin, const glm::vec3& direction,
                float maxDistance, Ray& ray) {
    float length = glm::length(direction);
    // The comparisons are negated so that NaN fails them too; a direction too short to normalise
    // is refused before the division below.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || std::isnan(maxDistance)) return false;
    ray.origin = origin;
    ray.direction = direction / length;
    ray.start = 0.0f;
    // An infinite distance becomes finite here, as the end point and the hit distance are computed
    // from it.
    ray.end = std::min(maxDistance, PhysicsWorld::MaxRayDistance);
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // Clips the ray against one pair of bounding planes per axis. With bounds 0 to 10 on x, origin
    // x = -10 and direction +x, the planes at -1 and 11 give t0 = 9 and t1 = 21, so a ray of
    // length 100 is cast from 9 to 21 only.
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis], d = ray.direction[axis];
        float a = lo[axis] - BoundsMargin, b = hi[axis] + BoundsMargin;
        // A ray parallel to these planes never crosses them, and dividing by d would give huge or
        // undefined values. It either lies between them for its whole length or misses.
        if (std::abs(d) < 1e-12f) {
            if (o < a || o > b) return false;
            continue;
        }
        float t0 = (a - o) / d, t1 = (b - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        // `start` begins at 0 and only grows, so nothing behind the origin is cast.
        ray.start = std::max(ray.start, t0);
        ray.end = std::min(ray.end, t1);
        // The bounds lie behind the origin, beyond the maximum distance or off to the side. A ray
        // of length 5 in the example above ends here, as 9 > 5.
        if (ray.start > ray.end) return false;
    }
    return true;
}

struct RayFilter {
    LayerMask mask;
    QueryTriggers triggers;

    // Coarse test on a whole object, before its shape is tested. A body passes if at least one of
    // its parts is on a layer in the mask; ColliderHit then checks the part really hit.
    bool Accepts(const ObjectTag* tag) const {
        if (!tag) return false;
        if (tag->trigger && triggers == QueryTriggers::Ignore) return false;
        return (tag->partLayers & mask) != 0;
    }
    // The collider hit, if its own layer is in the mask.
    Collider* ColliderHit(const btCollisionWorld::LocalRayResult& r) const {
        const ObjectTag* tag = TagOf(r.m_collisionObject);
        if (!tag) return nullptr;
        // For a body the shape info names the part; for a mesh or terrain it names a triangle.
        int child = !tag->collider && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = detail::ColliderOf(*tag, child);
        // A body with parts on layers 0 and 3 passes Accepts for a mask of layer 3 alone, yet a
        // hit on its layer 0 part is dropped here, and the ray can still reach the other part.
        if (!c || !(Layers::Bit(NodeLayer(c->GetNode())) & mask)) return nullptr;
        return c;
    }
};

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Normalising a zero vector would divide by zero, so it is returned as it is.
    return n.fuzzyZero() ? n : n.normalized();
}

// Keeps the nearest accepted hit. Bullet shortens the ray to the fraction returned, so a rejected
// hit must return the current value unchanged or it would hide colliders behind it.
class ClosestHit : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestHit(RayFilter f) : filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.ColliderHit(r);
        if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = WorldNormal(r, normalInWorldSpace);
        return m_closestHitFraction;
    }

    RayFilter filter;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

// Collects one entry per collider. m_closestHitFraction is never lowered, so Bullet goes on
// reporting hits along the full length of the ray.
class AllHits : public btCollisionWorld::RayResultCallback {
public:
    struct Entry {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };

    explicit AllHits(RayFilter f) : filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.ColliderHit(r);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // A collider the ray crosses more than once counts once, at its nearest crossing.
        for (Entry& e : entries) {
            if (e.collider != c) continue;
            // Hits do not arrive in order of distance: a collider first reported at 0.6 and then
            // at 0.2 ends up with 0.2 and the normal that belongs to it.
            if (r.m_hitFraction < e.fraction) e = {c, r.m_hitFraction, WorldNormal(r, normalInWorldSpace)};
            return m_closestHitFraction;
        }
        entries.push_back({c, r.m_hitFraction, WorldNormal(r, normalInWorldSpace)});
        return m_closestHitFraction;
    }

    RayFilter filter;
    std::vector<Entry> entries;
};

RaycastHit MakeHit(const Ray& ray, Collider& c, float fraction, const btVector3& normal) {
    RaycastHit hit;
    // Turns a fraction of the cast part back into a distance from the caller's origin: with start
    // 9 and end 21, a fraction of 0.25 gives 9 + 0.25 * 12 = 12.
    hit.distance = ray.start + fraction * (ray.end - ray.start);
    hit.point = ray.origin + ray.direction * hit.distance;
    hit.normal = ToGlm(normal);
    hit.collider = &c;
    hit.rigidbody = c.AttachedRigidbody();
    hit.node = &c.GetNode();
    return hit;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layerMask, RaycastHit* hit, QueryTriggers triggers, QuerySync sync) {
    // Must come before PrepareRay, which reads the broadphase bounds. SyncMoved handles only what
    // is already queued; SyncTransforms first compares the settings of every body and collider, so
    // it also catches fields edited directly, at a higher cost.
    if (sync == QuerySync::MovedNodes) {
        SyncMoved();
    } else {
        SyncTransforms();
    }
    Ray ray;
    if (!PrepareRay(*BulletWorld().getBroadphase(), origin, direction, maxDistance, ray)) return false;
    ClosestHit callback(RayFilter{layerMask, triggers});
    BulletWorld().rayTest(ToBt(ray.origin + ray.direction * ray.start),
                          ToBt(ray.origin + ray.direction * ray.end), callback);
    // The collider is set only by an accepted hit, so it also tells whether there was one.
    if (!callback.collider) return false;
    if (hit) *hit = MakeHit(ray, *callback.collider, callback.m_closestHitFraction, callback.normal);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 QueryTriggers triggers) {
    // There is no QuerySync choice here: the full comparison of settings runs on every call.
    SyncTransforms();
    std::vector<RaycastHit> hits;
    Ray ray;
    if (!PrepareRay(*BulletWorld().getBroadphase(), origin, direction, maxDistance, ray)) return hits;
    AllHits callback(RayFilter{layerMask, triggers});
    BulletWorld().rayTest(ToBt(ray.origin + ray.direction * ray.start),
                          ToBt(ray.origin + ray.direction * ray.end), callback);
    // Equal fractions are ordered by instance id, so that the result does not depend on the order
    // in which Bullet reported them.
    std::sort(callback.entries.begin(), callback.entries.end(),
              [](const AllHits::Entry& a, const AllHits::Entry& b) {
                  if (a.fraction != b.fraction) return a.fraction < b.fraction;
                  return a.collider->InstanceId() < b.collider->InstanceId();
              });
    hits.reserve(callback.entries.size());
    for (const auto& e : callback.entries)
        hits.push_back(MakeHit(ray, *e.collider, e.fraction, e.normal));
    return hits;
}

}  // namespace engine
