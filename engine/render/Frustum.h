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
    // Inside, or outside by at most slack world units.
    bool Contains(const glm::vec3& point, float slack = 0.0f) const;
    // Unit inward normals in xyz, the offset in w.
    const std::array<glm::vec4, 6>& Planes() const { return planes; }

private:
    std::array<glm::vec4, 6> planes;  // inside: dot(xyz, p) + w >= 0
};

}  // namespace engine
