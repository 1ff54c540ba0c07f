/*
 * Generates the built-in meshes on the CPU as indexed triangle lists. A builder collects vertices
 * and indices, and each shape function feeds it flat faces, discs, or rings of vertices joined
 * into bands. Winding is settled per triangle from the vertex normals, so a shape has to get its
 * normals right but may list corners in either direction. BuildPrimitiveMesh picks the shape and
 * then measures its bounds, while BuildShadowCasterMesh asks for coarser spheres and capsules.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/render/EnumSetting.h"

namespace engine {
namespace {

// Enough facets to read as round at phone resolutions without costing much.
constexpr int RoundSegments = 20;
constexpr int SphereRings = 12;
constexpr int CapsuleCapRings = 6;
constexpr float CapsuleRadius = 0.25f;
// A caster only a few shadow texels across shows no facets: a quarter of the triangles do.
constexpr int ShadowRoundSegments = 10;
constexpr int ShadowSphereRings = 6;
constexpr int ShadowCapsuleCapRings = 3;

// Indexed by the enum value, so the order here must stay that of PrimitiveMesh.
constexpr std::array<std::string_view, PrimitiveMeshCount> Names = {"Box",   "Sphere", "Capsule", "Cylinder",
                                                                    "Plane", "Quad",   "Cone"};

class Builder {
public:
    MeshData data;
    int segments = RoundSegments;

    Builder() = default;
    explicit Builder(int roundSegments) : segments(roundSegments) {}

    // Returns the index of the new vertex. Indices are 16 bits wide, so one mesh can address at
    // most 65536 vertices; the full sphere uses 13 rings of 21, or 273.
    uint16_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        data.vertices.push_back({p, n, uv});
        return static_cast<uint16_t>(data.vertices.size() - 1);
    }
    // Keeps the outward winding whichever way the caller listed the corners.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        // These references stay valid because only the index list grows here, not the vertex list.
        const auto& va = data.vertices[a];
        const auto& vb = data.vertices[b];
        const auto& vc = data.vertices[c];
        // The sum of the three normals stands for the outward side. If the geometric normal points
        // against it, swapping two corners turns the triangle round. A triangle with coinciding
        // corners gives a zero product and is kept as listed.
        glm::vec3 n = va.normal + vb.normal + vc.normal;
        if (glm::dot(glm::cross(vb.position - va.position, vc.position - va.position), n) < 0.0f)
            std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // The corners must follow each other around the outline, because the split runs along the
    // diagonal from a to c.
    void QuadFace(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat face: centre and the half-extents along the texture's right (u)
    // and up (v) as seen from outside. The axes are left-handed, so right x up
    // points into the face.
    void Face(glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
        // For the box's +x face u is (0, 0, h) and v is (0, h, 0); their cross product is (-h*h,
        // 0, 0), so the negation gives the outward +x.
        glm::vec3 n = -glm::normalize(glm::cross(u, v));
        // Texture v runs downwards: the corners on the -v side get 1 and those on the +v side get
        // 0.
        uint16_t a = Vertex(centre - u - v, n, {0, 1});
        uint16_t b = Vertex(centre + u - v, n, {1, 1});
        uint16_t c = Vertex(centre + u + v, n, {1, 0});
        uint16_t d = Vertex(centre - u + v, n, {0, 0});
        QuadFace(a, b, c, d);
    }
    // A ring of vertices at height y with the given radius and normal function.
    template <class NormalFn>
    uint16_t Ring(float y, float radius, float v, NormalFn normal) {
        uint16_t first = static_cast<uint16_t>(data.vertices.size());
        // One vertex more than there are segments: the last repeats the first position with u = 1
        // instead of 0. Without it the final quad would squeeze the whole texture backwards into
        // one segment.
        for (int i = 0; i <= segments; ++i) {
            // With 20 segments, i = 5 gives a quarter turn: direction (0, 0, 1) and u = 0.25.
            float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
            glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            Vertex({dir.x * radius, y, dir.z * radius}, normal(dir), {static_cast<float>(i) / segments, v});
        }
        return first;
    }
    // Both arguments are first indices returned by Ring on this same builder, so the two rings
    // have matching vertex counts. The last step reaches the repeated seam vertex, so no index
    // needs to wrap.
    void Band(uint16_t lower, uint16_t upper) {
        for (int i = 0; i < segments; ++i) {
            QuadFace(static_cast<uint16_t>(lower + i), static_cast<uint16_t>(lower + i + 1),
                     static_cast<uint16_t>(upper + i + 1), static_cast<uint16_t>(upper + i));
        }
    }
    // A disc makes its own rim instead of reusing a side ring, because its vertices need a flat
    // normal. That normal also decides which way the fan winds. The UVs cut a circle out of the
    // middle of the texture.
    void Disc(float y, float radius, bool up) {
        glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
        uint16_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
        uint16_t first = static_cast<uint16_t>(data.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
            Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n,
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) {
            Triangle(centre, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1));
        }
    }
};

// Each face owns its four corners, 24 vertices in all; a shared corner could hold only one normal
// and the edges would shade as if rounded.
MeshData Box() {
    Builder b;
    const float h = 0.5f;
    b.Face({h, 0, 0}, {0, 0, h}, {0, h, 0});
    b.Face({-h, 0, 0}, {0, 0, -h}, {0, h, 0});
    b.Face({0, h, 0}, {h, 0, 0}, {0, 0, h});
    b.Face({0, -h, 0}, {h, 0, 0}, {0, 0, -h});
    b.Face({0, 0, h}, {-h, 0, 0}, {0, h, 0});
    b.Face({0, 0, -h}, {h, 0, 0}, {0, h, 0});
    return std::move(b.data);
}

MeshData Sphere(int segments = RoundSegments, int rings = SphereRings) {
    Builder b(segments);
    uint16_t previous = 0;
    for (int r = 0; r <= rings; ++r) {
        float phi = glm::pi<float>() * static_cast<float>(r) / rings;  // 0 at the bottom
        // Halfway up, r = 6 of 12 gives phi = 90 degrees, so y = 0 and the radius is the full 0.5.
        // At r = 3 both y and radius have magnitude 0.354.
        float y = -0.5f * std::cos(phi);
        float radius = 0.5f * std::sin(phi);
        // Built from the angle rather than the position, so the normal still points straight down
        // or up at the poles, where the ring shrinks to a point.
        uint16_t ring = b.Ring(y, radius, 1.0f - static_cast<float>(r) / rings, [&](glm::vec3 dir) {
            return glm::normalize(glm::vec3(dir.x * std::sin(phi), -std::cos(phi), dir.z * std::sin(phi)));
        });
        // The bottom ring has nothing below it to join. Bands touching a pole contain triangles
        // with next to no area, which keeps the indexing uniform.
        if (r > 0) b.Band(previous, ring);
        previous = ring;
    }
    return std::move(b.data);
}

MeshData Capsule(int segments = RoundSegments, int capRings = CapsuleCapRings) {
    Builder b(segments);
    const float centreOffset = 0.5f - CapsuleRadius;
    uint16_t previous = 0;
    // Spans both halves, so the upper cap's first ring is joined to the lower cap's last one,
    // which makes the straight part.
    bool first = true;
    // Lower cap from the pole up to the equator, then the upper cap; the band
    // between the two equators is the straight part.
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r <= capRings; ++r) {
            float t = static_cast<float>(r) / capRings;
            float phi = glm::half_pi<float>() * (half == 0 ? t : 1.0f + t);
            // Each cap is a hemisphere shifted by 0.25: the lower runs from y = -0.5 to -0.25, the
            // upper from 0.25 to 0.5.
            float y = -CapsuleRadius * std::cos(phi) + (half == 0 ? -centreOffset : centreOffset);
            float radius = CapsuleRadius * std::sin(phi);
            uint16_t ring = b.Ring(y, radius, y + 0.5f, [&](glm::vec3 dir) {
                return glm::normalize(
                    glm::vec3(dir.x * std::sin(phi), -std::cos(phi), dir.z * std::sin(phi)));
            });
            if (!first) b.Band(previous, ring);
            previous = ring;
            first = false;
        }
    }
    return std::move(b.data);
}

MeshData Cylinder() {
    Builder b;
    auto side = [](glm::vec3 dir) { return dir; };
    uint16_t lower = b.Ring(-0.5f, 0.5f, 1.0f, side);
    uint16_t upper = b.Ring(0.5f, 0.5f, 0.0f, side);
    b.Band(lower, upper);
    b.Disc(0.5f, 0.5f, true);
    b.Disc(-0.5f, 0.5f, false);
    return std::move(b.data);
}

MeshData Cone() {
    Builder b;
    // The side normal leans up by the slope: radius 0.5 over height 1.
    const float lean = 0.5f;
    auto side = [&](glm::vec3 dir) { return glm::normalize(glm::vec3(dir.x, lean, dir.z)); };
    uint16_t base = b.Ring(-0.5f, 0.5f, 1.0f, side);
    // One apex vertex per segment so each facet keeps its own normal.
    for (int i = 0; i < RoundSegments; ++i) {
        // The half step aims the apex normal at the middle of the facet: facet 0 spans 0 to 18
        // degrees and its apex uses 9.
        float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / RoundSegments;
        glm::vec3 dir(std::cos(a), 0, std::sin(a));
        uint16_t apex =
            b.Vertex({0, 0.5f, 0}, side(dir), {(static_cast<float>(i) + 0.5f) / RoundSegments, 0});
        b.Triangle(static_cast<uint16_t>(base + i), static_cast<uint16_t>(base + i + 1), apex);
    }
    b.Disc(-0.5f, 0.5f, false);
    return std::move(b.data);
}

MeshData Plane() {
    Builder b;
    b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    return std::move(b.data);
}

MeshData Quad() {
    Builder b;
    b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
    return std::move(b.data);
}

}  // namespace

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) {
    auto i = static_cast<size_t>(mesh);
    // A value outside the enum yields an empty name instead of an out-of-range read.
    return i < Names.size() ? Names[i] : "";
}

bool ReadSetting(const Json& j, PrimitiveMesh& out, const SettingContext&) {
    return ReadEnumByName(j, out, Names);
}

MeshData BuildShadowCasterMesh(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Sphere:
            // 10 segments by 6 bands by 2 triangles is 120, against 20 x 12 x 2 = 480 for the full
            // sphere.
            return Sphere(ShadowRoundSegments, ShadowSphereRings);
        case PrimitiveMesh::Capsule:
            return Capsule(ShadowRoundSegments, ShadowCapsuleCapRings);
        default:
            return BuildPrimitiveMesh(mesh);
    }
}

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh) {
    MeshData data;
    switch (mesh) {
        case PrimitiveMesh::Box:
            data = Box();
            break;
        case PrimitiveMesh::Sphere:
            data = Sphere();
            break;
        case PrimitiveMesh::Capsule:
            data = Capsule();
            break;
        case PrimitiveMesh::Cylinder:
            data = Cylinder();
            break;
        case PrimitiveMesh::Plane:
            data = Plane();
            break;
        case PrimitiveMesh::Quad:
            data = Quad();
            break;
        case PrimitiveMesh::Cone:
            data = Cone();
            break;
    }
    // The limits start inverted, so the first vertex replaces both.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const auto& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // With no vertices the bounds keep their zero defaults instead of the inverted limits.
    if (!data.vertices.empty()) {
        data.boundsMin = lo;
        data.boundsMax = hi;
    }
    return data;
}

}  // namespace engine
