#include "engine/tween/RotateByTween.h"
#include "engine/core/Node.h"

#include <cmath>

namespace engine::detail {

RotateByTween::RotateByTween(Node& target, const glm::vec3& degrees, float seconds, Space rotationSpace)
    : node(&target), amount(degrees), duration(seconds), space(rotationSpace) {
    ease = Ease::OutQuad;
    links.emplace_back(&target);
}

void RotateByTween::Begin() {
    Node* n = node.Get();
    if (!n) return;
    start = space == Space::Self ? n->transform.LocalRotation() : n->transform.Rotation();
}

void RotateByTween::Render(float p, int64_t increments, bool /*playing*/) {
    Node* n = node.Get();
    if (!n) return;
    const float turns = EaseValue(ease, p) + static_cast<float>(increments);
    // Whole turns are dropped before the angles become a rotation, so a full
    // turn ends exactly on the start rotation.
    glm::vec3 angles = amount * turns;
    for (int i = 0; i < 3; ++i)
        angles[i] = std::fmod(angles[i], 360.0f);
    const glm::quat delta = QuatFromEuler(angles);
    if (space == Space::Self) {
        n->transform.SetLocalRotation(start * delta);
    } else {
        n->transform.SetRotation(delta * start);
    }
}

}  // namespace engine::detail
