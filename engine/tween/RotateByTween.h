#pragma once
// Turns a node by Euler angles on top of the rotation it had when the tween
// started, the full amount: 360 degrees about z is one whole turn, 720 two.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Playable.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::detail {

class RotateByTween final : public Playable {
public:
    // Space::Self turns about the node's local axes, Space::World about the world's.
    RotateByTween(Node& node, const glm::vec3& degrees, float duration, Space space);

    double StepDuration() const override { return duration > 0.0f ? duration : 0.0; }

protected:
    void Begin() override;
    void Render(float p, int64_t increments, bool playing) override;

private:
    Handle<Node> node;
    glm::vec3 amount;
    float duration;
    Space space;
    glm::quat start{1, 0, 0, 0};
};

}  // namespace engine::detail
