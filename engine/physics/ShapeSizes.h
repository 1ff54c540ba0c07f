#pragma once
// Sizes of scaled shapes, kept clear of zero so Bullet never sees a flat shape.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine::detail {

constexpr float MinShapeSize = 1e-4f;

inline glm::vec3 ScaleAbs(const glm::vec3& scale) {
    return glm::max(glm::abs(scale), glm::vec3(MinShapeSize));
}

inline float LargestAxis(const glm::vec3& scale) {
    glm::vec3 s = ScaleAbs(scale);
    return std::max({s.x, s.y, s.z});
}

}  // namespace engine::detail
