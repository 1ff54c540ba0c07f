#pragma once
// What a Bullet collision object stands for. Every object the physics module
// puts into the simulation carries one in its user pointer; the tag belongs to
// the component that owns the object and lives as long as the object does.
#include "engine/core/Layers.h"

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

namespace detail {

struct ObjectTag {
    Collider* collider = nullptr;  // a collider with an object of its own
    Rigidbody* body = nullptr;     // the body itself, or the body the collider's object follows
    int layer = 0;
    LayerMask partLayers = 0;  // layers of every collider the object answers for (ray cast masks)
    bool trigger = false;
    bool dynamic = false;  // moved by the solver
    bool moving = false;   // dynamic, kinematic, following a body, or a character controller
};

// nullptr for objects the module did not make.
const ObjectTag* TagOf(const btCollisionObject* object);
// The collider behind a hit or contact; childIndex picks the part of a body
// (negative or out of range: its first part).
Collider* ColliderOf(const ObjectTag& tag, int childIndex);

}  // namespace detail
}  // namespace engine
