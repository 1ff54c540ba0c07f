#pragma once
// Storage for Bullet rigid bodies, side by side in creation order. Every step
// walks all bodies several times (gravity, damping, bounds, integration,
// islands); bodies scattered among the nodes and components around them cost
// a cache miss each time, which at a few thousand bodies is a tenth of the step.
//
// A body is owned by whoever holds its pointer, as with any unique_ptr; the
// block of storage it sits in lives until its last body is gone. Main thread only.
#include <memory>

class btCollisionShape;
class btRigidBody;

namespace engine::detail {

class BodyBlock;

struct BodySlot {
    std::shared_ptr<BodyBlock> block;
    void operator()(btRigidBody* body) const;
};

using BodyPointer = std::unique_ptr<btRigidBody, BodySlot>;

// A dynamic body of mass 1 with this shape, to be set up by the caller.
BodyPointer MakeBody(btCollisionShape* shape);

}  // namespace engine::detail
