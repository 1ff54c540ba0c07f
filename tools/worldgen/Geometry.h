#pragma once
// Meshes of the world: ground chunks, water sheets, trees and rocks, with vertex colours and
// 32-bit indices, so that one mesh may hold a whole tile of forest.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace worldgen {

struct WorldVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

struct WorldMesh {
    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

    bool Empty() const { return indices.empty(); }
};

// A placement of a unit shape: scale, then turn about y (degrees), then move.
struct Place {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    float yaw = 0.0f;
    float tilt = 0.0f;  // degrees about x, before the yaw
};

// Unit shapes: a cylinder and a cone of radius 1 from y 0 to 1, a sphere of radius 1 whose surface
// may be roughened (rocks), a box of size 1 centred on its base.
void AddCylinder(WorldMesh& mesh, const Place& at, glm::vec4 colour, int sides = 8, float topRadius = 1.0f);
void AddCone(WorldMesh& mesh, const Place& at, glm::vec4 colour, int sides = 8);
void AddSphere(WorldMesh& mesh, const Place& at, glm::vec4 colour, int segments = 8, int rings = 5,
               float roughness = 0.0f, uint32_t seed = 0);
void AddBox(WorldMesh& mesh, const Place& at, glm::vec4 colour);

}  // namespace worldgen
