#pragma once
// View frustum planes for culling. Boxes are world-space axis-aligned bounds.
#include <array>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    // The world bounds of local bounds under a transform.
    Bounds Transformed(const glm::mat4& m) const;
    void Encapsulate(const Bounds& other);
};

class Frustum {
public:
    // From a view-projection matrix with clip depth -1..1.
    explicit Frustum(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes;  // inside: dot(xyz, p) + w >= 0
};

}  // namespace engine
