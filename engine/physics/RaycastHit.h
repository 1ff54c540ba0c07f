#pragma once
// The result of a ray cast.
#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Node;

class Collider;
class Rigidbody;

// Whether ray casts see trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// What a query brings up to date first. Everything: also settings written to the components'
// fields since the last step, found by comparing every component's. MovedNodes: only what told
// the world of itself (nodes moved or re-layered, components added, gone or refreshed); settings
// then take effect at the next step, as they may. Many queries in one frame (a ray under each
// animal) would otherwise compare every component's settings once each.
enum class QuerySync { Everything, MovedNodes };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin along its direction
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;  // the body the collider belongs to, if any
    Handle<Node> node;            // the collider's node
};

}  // namespace engine
