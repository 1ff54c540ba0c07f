#pragma once
// The built-in meshes and their geometry. Every built-in mesh fits the unit
// cube [-0.5, 0.5]^3 centred on the origin (plane and quad are flat), so a
// renderer's size is the size of the drawn bounds. Triangles wind so that
// cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Settings.h"

namespace engine {

enum class PrimitiveMesh : uint8_t {
    Box,
    Sphere,
    Capsule,   // along y: radius 0.25, caps included in the height 1
    Cylinder,  // along y
    Plane,     // x/z, facing +y
    Quad,      // x/y, facing -z (towards a camera looking along +z)
    Cone,      // base at y = -0.5, apex at y = +0.5
};
inline constexpr int PrimitiveMeshCount = 7;

std::string_view PrimitiveMeshName(PrimitiveMesh mesh);
// By name ("Box", "Sphere", ...) or by integer value.
bool ReadSetting(const Json& j, PrimitiveMesh& out, const SettingContext& ctx);

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh);
// The same shape with fewer facets, for shadow casters that cover few shadow texels; the shapes
// without curves are their full meshes.
MeshData BuildShadowCasterMesh(PrimitiveMesh mesh);

}  // namespace engine
