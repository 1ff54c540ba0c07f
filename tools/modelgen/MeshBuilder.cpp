/*
 * Appends blobs and horns to a mesh as grids of vertices with normals and colours. Both shapes are
 * functions of two parameters: AddBlob and AddHorn sample them row by row, let NumericNormal
 * derive most normals from the same function, and ask the colouring for each vertex.
 * AddGridIndices then joins the rows, and one sample triangle decides whether the new triangles
 * must be turned to face outwards. Several shapes can share a mesh, since each works from its own
 * first vertex.
 */
#include "tools/modelgen/MeshBuilder.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace modelgen {
namespace {

// Enough to read as smooth at the distances the game shows animals, few enough for 30 of them.
constexpr int BlobRings = 14;
// A blob takes 15 x 19 = 285 vertices and 504 triangles, so 229 blobs alone fit the 16-bit indices
// of one mesh.
constexpr int BlobSegments = 18;

// Raises the size and restores the sign, because a negative base with a fractional exponent gives
// NaN. Exponents below 1 push values outwards and make a blob boxier: 0.25 to the power 0.5 is
// 0.5.
float SignedPow(float v, float e) {
    return std::copysign(std::pow(std::abs(v), e), v);
}

// Grid of (rings + 1) x (segments + 1) vertices; rows 0 and `rings` are the poles.
void AddGridIndices(Mesh& mesh, uint32_t first, int rings, int segments) {
    // The last column repeats the first, so a row has one vertex more than it has segments. With
    // 18 segments and first 0, the cell at r = 1, s = 0 has corners 19, 20, 38 and 39 and gives
    // triangles 19, 38, 20 and 20, 38, 39.
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t a = first + r * row + s;
            uint32_t b = a + 1;
            uint32_t c = a + row;
            uint32_t d = c + 1;
            for (uint32_t i : {a, c, b, b, c, d}) {
                if (i > 0xFFFFu) throw std::runtime_error("part mesh has too many vertices");
                mesh.indices.push_back(static_cast<uint16_t>(i));
            }
        }
    }
}

// Smooth normals from the surface function itself, so that tapering and bending shade right.
template <typename Surface>
glm::vec3 NumericNormal(const Surface& surface, float u, float v, const glm::vec3& outward) {
    constexpr float h = 1e-3f;
    // Differences across a small step in each parameter approximate two tangents, and their cross
    // product is the normal. Its sign depends on the parameter directions, so `outward` settles it
    // at the end and also stands in where a tangent vanishes.
    glm::vec3 du = surface(u + h, v) - surface(u - h, v);
    glm::vec3 dv = surface(u, v + h) - surface(u, v - h);
    glm::vec3 n = glm::cross(du, dv);
    float len = glm::length(n);
    if (len < 1e-9f) return glm::normalize(outward);
    n /= len;
    return glm::dot(n, outward) < 0.0f ? -n : n;
}

}  // namespace

glm::mat3 EulerRotation(const glm::vec3& degrees) {
    // Same order as the engine's node rotations: z, then x, then y.
    glm::vec3 r = glm::radians(degrees);
    return glm::mat3(glm::eulerAngleY(r.y) * glm::eulerAngleX(r.x) * glm::eulerAngleZ(r.z));
}

void AddBlob(Mesh& mesh, const BlobShape& shape, const Colouring& colour) {
    const glm::mat3 rotation = EulerRotation(shape.rotation);
    const int a = shape.axis;
    // Stepping the axes in a cycle keeps their handedness whichever is the long one: axis 2 gives
    // b = 0 and c = 1.
    const int b = (a + 1) % 3;
    const int c = (a + 2) % 3;
    const glm::vec3 half = shape.size * 0.5f;
    // u runs pole to pole along the long axis, v around it.
    auto local = [&](float u, float v) {
        float along = -std::cos(u);  // -1 .. 1
        float ring = SignedPow(std::sin(u), shape.roundness);
        // Blends linearly from the negative end to the positive one: a taper of 0.35 to 1 is 0.675
        // halfway.
        float taper = glm::mix(shape.taper.x, shape.taper.y, (along + 1.0f) * 0.5f);
        glm::vec3 p(0.0f);
        p[a] = SignedPow(along, shape.roundness);
        p[b] = ring * SignedPow(std::cos(v), shape.roundness) * taper;
        p[c] = ring * SignedPow(std::sin(v), shape.roundness) * taper;
        return p;
    };
    // The scaling comes before the rotation, so that size is measured along the blob's own axes.
    auto world = [&](float u, float v) { return shape.center + rotation * (local(u, v) * half); };

    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= BlobRings; ++r) {
        float u = glm::pi<float>() * static_cast<float>(r) / BlobRings;
        for (int s = 0; s <= BlobSegments; ++s) {
            float v = glm::two_pi<float>() * static_cast<float>(s) / BlobSegments;
            glm::vec3 p = world(u, v);
            glm::vec3 axisDir(0.0f);
            axisDir[a] = 1.0f;
            glm::vec3 n;
            // At the poles the ring shrinks to a point and leaves no tangent around it, so the
            // long axis itself is the normal.
            if (r == 0 || r == BlobRings) {
                n = glm::normalize(rotation * (r == 0 ? -axisDir : axisDir));
            } else {
                n = NumericNormal(world, u, v, p - shape.center);
            }
            SurfacePoint point{p, n, local(u, v)};
            // Colour rules speak of x across, y up and z along the body, whatever the long axis.
            mesh.vertices.push_back({p, n, colour(point)});
        }
    }
    AddGridIndices(mesh, first, BlobRings, BlobSegments);
    // The grid winds one way for every axis; flip it where that faces inwards.
    const Vertex& v0 = mesh.vertices[first + (BlobRings / 2) * (BlobSegments + 1)];
    const Vertex& v1 = mesh.vertices[first + (BlobRings / 2) * (BlobSegments + 1) + 1];
    const Vertex& v2 = mesh.vertices[first + (BlobRings / 2 + 1) * (BlobSegments + 1)];
    // Tests a triangle at the middle ring, where it is not collapsed, against its vertex normal.
    // Only the indices this call added, the last 14 x 18 x 6 = 1512, are flipped.
    if (glm::dot(glm::cross(v2.position - v0.position, v1.position - v0.position), v0.normal) < 0.0f) {
        for (size_t i = mesh.indices.size() - static_cast<size_t>(BlobRings * BlobSegments * 6);
             i < mesh.indices.size(); i += 3) {
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        }
    }
}

void AddHorn(Mesh& mesh, const HornShape& shape, const Colouring& colour, HornDetail detail) {
    const int HornRings = detail.rings;
    const int HornSides = detail.sides;
    const glm::vec3 forward = glm::normalize(shape.direction);
    glm::vec3 bend = shape.bendTowards - forward * glm::dot(shape.bendTowards, forward);
    // A bend direction parallel to the horn leaves nothing after the projection, so another axis
    // is chosen and projected again below to make it perpendicular.
    if (glm::length(bend) < 1e-6f)
        bend = glm::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    bend = glm::normalize(bend - forward * glm::dot(bend, forward));
    const glm::vec3 side = glm::cross(forward, bend);
    const float turn = glm::radians(shape.bendDegrees);

    // Centre line: an arc of the given length that starts along `forward` and turns towards `bend`.
    auto spine = [&](float t, glm::vec3& tangent, glm::vec3& normal) {
        float angle = turn * t;
        tangent = forward * std::cos(angle) + bend * std::sin(angle);
        normal = -forward * std::sin(angle) + bend * std::cos(angle);
        // A straight horn would have an infinite arc radius, so it is handled before the division.
        // For length 1 and 90 degrees the radius is 0.637, and the tip lies 0.637 along both
        // directions.
        if (std::abs(turn) < 1e-5f) return shape.base + forward * (shape.length * t);
        float r = shape.length / turn;
        return shape.base + forward * (r * std::sin(angle)) + bend * (r * (1.0f - std::cos(angle)));
    };
    auto surface = [&](float t, float v) {
        glm::vec3 tangent, normal;
        glm::vec3 centre = spine(t, tangent, normal);
        float radius = glm::mix(shape.radius, shape.tipRadius, t);
        return centre + (normal * std::cos(v) + side * std::sin(v)) * radius;
    };

    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    // Row 0 closes the base, the last row closes (or points) the tip.
    const int rows = HornRings + 2;
    for (int r = 0; r <= rows; ++r) {
        // The caps reuse t = 0 and t = 1 of the rows beside them, giving the ends separate
        // vertices with their own normals.
        float t = r == 0 ? 0.0f : r == rows ? 1.0f : static_cast<float>(r - 1) / HornRings;
        for (int s = 0; s <= HornSides; ++s) {
            float v = glm::two_pi<float>() * static_cast<float>(s) / HornSides;
            glm::vec3 tangent, normal;
            glm::vec3 centre = spine(t, tangent, normal);
            glm::vec3 p;
            glm::vec3 n;
            if (r == 0) {
                p = centre;
                n = -tangent;
            } else if (r == rows) {
                p = centre + tangent * (shape.tipRadius * 0.5f);
                n = tangent;
            } else {
                p = surface(t, v);
                // The clamp keeps both samples, 0.001 either side of t, within the horn's length.
                n = NumericNormal(surface, std::clamp(t, 0.002f, 0.998f), v, p - centre);
            }
            glm::vec3 local(std::cos(v), std::sin(v), t * 2.0f - 1.0f);
            mesh.vertices.push_back({p, n, colour(SurfacePoint{p, n, local})});
        }
    }
    AddGridIndices(mesh, first, rows, HornSides);
    // Row 2 lies on the horn's side, clear of the base cap between rows 0 and 1.
    const Vertex& v0 = mesh.vertices[first + 2 * (HornSides + 1)];
    const Vertex& v1 = mesh.vertices[first + 2 * (HornSides + 1) + 1];
    const Vertex& v2 = mesh.vertices[first + 3 * (HornSides + 1)];
    if (glm::dot(glm::cross(v2.position - v0.position, v1.position - v0.position), v0.normal) < 0.0f) {
        for (size_t i = mesh.indices.size() - static_cast<size_t>(rows * HornSides * 6);
             i < mesh.indices.size(); i += 3) {
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        }
    }
}

}  // namespace modelgen
