#pragma once
// Closed, smooth part meshes for the creatures: a rounded blob (a superellipsoid that can taper
// along its long axis) and a horn (a tapered tube bent along an arc: fangs, tusks, antlers, trunks).
// Every vertex carries a colour, chosen by the part's coat (Coat.h).
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace modelgen {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

// Where a vertex sits in the part, for the colouring rules: `local` is the position in the
// shape's own frame scaled to [-1, 1] on each axis, `normal` the outward normal in the part's frame.
struct SurfacePoint {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 local;
};
using Colouring = std::function<glm::vec3(const SurfacePoint&)>;

struct BlobShape {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};      // full extents along x, y, z before rotation
    int axis = 2;              // the long axis (0 x, 1 y, 2 z): rings go around it
    float roundness = 1.0f;    // 1 an ellipsoid, smaller is boxier
    glm::vec2 taper{1.0f};     // cross-section scale at the axis' negative and positive end
    glm::vec3 rotation{0.0f};  // Euler degrees (z, then x, then y), about the centre
};

struct HornShape {
    glm::vec3 base{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // the way the horn leaves its base
    glm::vec3 bendTowards{0.0f, -1.0f, 0.0f};
    float length = 1.0f;
    float radius = 0.1f;
    float tipRadius = 0.0f;
    float bendDegrees = 0.0f;  // total turn along the length
};

// Rings along a horn and sides around it.
struct HornDetail {
    int rings = 10;
    int sides = 10;
};
// What the coarse levels of a skin draw a horn with: a few pixels across on screen, it needs
// no round section.
inline constexpr HornDetail CoarseHorn{4, 5};

// Appends the shape to `mesh` (so a part may be made of several shapes).
void AddBlob(Mesh& mesh, const BlobShape& shape, const Colouring& colour);
void AddHorn(Mesh& mesh, const HornShape& shape, const Colouring& colour, HornDetail detail = {});

glm::mat3 EulerRotation(const glm::vec3& degrees);

}  // namespace modelgen
