#pragma once
// Keeps a walking body on the ground down a slope. A character's own motion is horizontal and
// gravity alone would let it sail off a downhill slope and float down to the ground ahead; a
// body that stands on the ground instead follows it down, while a drop deeper than a step
// is still a fall.
#include <glm/glm.hpp>

namespace engine {
class Node;
}

// The vertical velocity for a body on `node` (its box collider gives the feet) that moves with
// `horizontal` over the next physics step, given its vertical velocity now.
float GroundFollowVelocity(const engine::Node& node, glm::vec3 horizontal, float vertical);

inline constexpr float GroundStepDown = 0.6f;
