#pragma once
// Puts a Bullet world back into a recorded state, so that a benchmark can
// replay the same steps again and again, and two worlds holding the same
// bodies do the same work: every body's pose, velocities and activation, and
// a broadphase and pair cache rebuilt from nothing (no contacts carried over,
// the tree built in one fixed order).
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace bench {

struct BodyState {
    btTransform pose;
    btVector3 linear, angular;
    int activation;
    btScalar deactivationTime;
};

inline std::vector<BodyState> RecordBodies(const std::vector<btRigidBody*>& bodies) {
    std::vector<BodyState> states;
    states.reserve(bodies.size());
    for (const btRigidBody* b : bodies) {
        states.push_back({b->getWorldTransform(), b->getLinearVelocity(), b->getAngularVelocity(),
                          b->getActivationState(), b->getDeactivationTime()});
    }
    return states;
}

// The bodies go back in the given order, after every other object in its
// current order; each keeps its collision filter.
inline void RestoreWorld(btDiscreteDynamicsWorld& world, const std::vector<btRigidBody*>& bodies,
                         const std::vector<BodyState>& states) {
    struct Entry {
        btCollisionObject* object;
        int group, mask;
    };
    auto entry = [](btCollisionObject* o) {
        const btBroadphaseProxy* p = o->getBroadphaseHandle();
        return Entry{o, p->m_collisionFilterGroup, p->m_collisionFilterMask};
    };
    const std::unordered_set<const btCollisionObject*> isBody(bodies.begin(), bodies.end());
    std::vector<Entry> others, ours;
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (!isBody.count(objects[i])) others.push_back(entry(objects[i]));
    }
    for (btRigidBody* b : bodies)
        ours.push_back(entry(b));
    // From the back: each removal searches the array from its front.
    while (world.getNumCollisionObjects() > 0) {
        btCollisionObject* o = objects[objects.size() - 1];
        if (btRigidBody* rb = btRigidBody::upcast(o)) {
            world.removeRigidBody(rb);
        } else {
            world.removeCollisionObject(o);
        }
    }
    for (const Entry& e : others) {
        if (btRigidBody* rb = btRigidBody::upcast(e.object)) {
            world.addRigidBody(rb, e.group, e.mask);
        } else {
            world.addCollisionObject(e.object, e.group, e.mask);
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        btRigidBody& b = *bodies[i];
        const BodyState& s = states[i];
        b.setWorldTransform(s.pose);
        b.setInterpolationWorldTransform(s.pose);
        b.setLinearVelocity(s.linear);
        b.setAngularVelocity(s.angular);
        b.setInterpolationLinearVelocity(s.linear);
        b.setInterpolationAngularVelocity(s.angular);
        b.clearForces();
        world.addRigidBody(&b, ours[i].group, ours[i].mask);
        b.forceActivationState(s.activation);
        b.setDeactivationTime(s.deactivationTime);
    }
}

inline int AwakeBodies(const std::vector<btRigidBody*>& bodies) {
    int awake = 0;
    for (const btRigidBody* b : bodies)
        awake += b->isActive() ? 1 : 0;
    return awake;
}

inline int ContactManifolds(btDiscreteDynamicsWorld& world) {
    return world.getDispatcher()->getNumManifolds();
}

}  // namespace bench
