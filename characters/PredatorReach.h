#pragma once
// On the predator's model: the space its bite and paw strike cover, a box in
// the model's own frame (it turns with the model), in front of the jaws. An
// animal belongs in the predator's reach while its body enters that box, so
// the predator hits what it faces and nothing behind it. An animal carries one
// too, on its own object: it bites only what stands before its jaws.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
}

class PredatorReach : public engine::Component {
public:
    // Whether the box collider's body enters the reach. The body's point nearest the
    // reach's middle stands for the body: a body that grazes only a corner is not hit.
    bool Touches(const engine::BoxCollider& body) const;
    // Whether a point in the world lies in the reach.
    bool Contains(glm::vec3 world) const;
    // The reach's middle in the world.
    glm::vec3 WorldCenter() const;

    // Settings, in the model's frame.
    glm::vec3 center{0.0f, 1.0f, 1.6f};
    glm::vec3 size{2.4f, 4.0f, 2.2f};
};
