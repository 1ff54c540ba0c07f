/*
 * Moves boxes between spaces and tests boxes and points against the six planes of a view volume.
 * The planes are scaled to unit normals, so both tests compare true distances.
 */
#include "engine/render/Frustum.h"

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Centre/extents form: the extents grow by the absolute rotation-scale matrix.
    glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
    glm::vec3 e = Extents();
    glm::vec3 out(0.0f);
    // A quarter turn about y takes extents (2, 1, 1) to (1, 1, 2).
    for (int col = 0; col < 3; ++col)
        out += glm::abs(glm::vec3(m[col])) * e[col];
    return {c - out, c + out};
}

void Bounds::Encapsulate(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Frustum::Frustum(const glm::mat4& vp) {
    glm::vec4 row[4];
    // glm indexes column first, so a row is gathered across the four columns.
    for (int r = 0; r < 4; ++r)
        row[r] = glm::vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]);
    planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
              row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (auto& p : planes)
        p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(const Bounds& box) const {
    glm::vec3 c = box.Center();
    glm::vec3 e = box.Extents();
    for (const auto& p : planes) {
        glm::vec3 n(p);
        // The box's reach along the normal. A box outside near a corner can still pass, as no
        // single plane rejects it.
        float r = glm::dot(e, glm::abs(n));
        if (glm::dot(n, c) + p.w < -r) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point, float slack) const {
    for (const auto& p : planes) {
        if (glm::dot(glm::vec3(p), point) + p.w < -slack) return false;
    }
    return true;
}

}  // namespace engine
