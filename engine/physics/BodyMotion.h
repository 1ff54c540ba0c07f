#pragma once
// Bullet's report of a body it moved. After each step Bullet hands the pose of
// every awake dynamic body to its motion state; this one only notes the body,
// so the write-back visits the bodies that moved and none of those asleep.
#include <LinearMath/btMotionState.h>

#include <vector>

class btRigidBody;

namespace engine {

class Rigidbody;

namespace detail {

class BodyMotion final : public btMotionState {
public:
    BodyMotion(const btRigidBody& body, Rigidbody& owner) : body(body), owner(owner) {}

    // Where the moved bodies go; nullptr while the body is in no simulation.
    std::vector<Rigidbody*>* sink = nullptr;

    // Bullet asks for kinematic bodies' poses each step: they are the body's own.
    void getWorldTransform(btTransform& out) const override;
    void setWorldTransform(const btTransform&) override {
        if (sink) sink->push_back(&owner);
    }

private:
    const btRigidBody& body;
    Rigidbody& owner;
};

}  // namespace detail
}  // namespace engine
