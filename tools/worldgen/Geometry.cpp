/*
 * Appends placed unit shapes to a mesh that may already hold others. Each Add function builds a
 * Frame from its Place, pushes vertices in local coordinates through it, and adds triangles
 * between them. The indices start from the vertices already in the mesh, which is what lets many
 * shapes share one, and the triangles wind counter-clockwise seen from outside.
 */
#include "tools/worldgen/Geometry.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "tools/worldgen/Noise.h"

namespace worldgen {
namespace {

struct Frame {
    glm::mat3 turn;
    glm::vec3 scale, position;

    explicit Frame(const Place& at) : scale(at.scale), position(at.position) {
        float y = glm::radians(at.yaw), x = glm::radians(at.tilt);
        glm::mat3 yaw(std::cos(y), 0, -std::sin(y), 0, 1, 0, std::sin(y), 0, std::cos(y));
        glm::mat3 tilt(1, 0, 0, 0, std::cos(x), std::sin(x), 0, -std::sin(x), std::cos(x));
        turn = yaw * tilt;
    }
    glm::vec3 Point(glm::vec3 p) const { return position + turn * (p * scale); }
    // Dividing by the scale keeps normals square to a stretched surface: with scale (1, 0.5, 1) a
    // normal's y part doubles before the turn, as a flattened slope faces more upwards. No part of
    // the scale may be 0.
    glm::vec3 Normal(glm::vec3 n) const { return glm::normalize(turn * (n / scale)); }
};

uint32_t Push(WorldMesh& mesh, const Frame& f, glm::vec3 p, glm::vec3 n, glm::vec4 colour) {
    mesh.vertices.push_back({f.Point(p), f.Normal(n), colour});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// Takes the corners in order round the face; both triangles share the a-c diagonal and keep the
// winding of that order.
void Quad(WorldMesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

}  // namespace

void AddCylinder(WorldMesh& mesh, const Place& at, glm::vec4 colour, int sides, float topRadius) {
    Frame f(at);
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    // For a height of 1 the side's normal rises by as much as the radius shrinks: 0 for a straight
    // cylinder, 0.3 for a top radius of 0.7.
    const float slope = 1.0f - topRadius;
    // One column more than there are sides, so the last side can use i + 2 and i + 3 without
    // wrapping round. Bottom vertices sit at even offsets from base, top ones at odd.
    for (int s = 0; s <= sides; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
        glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        glm::vec3 n = glm::normalize(dir + glm::vec3(0, slope, 0));
        Push(mesh, f, dir, n, colour);
        Push(mesh, f, dir * topRadius + glm::vec3(0, 1, 0), n, colour);
    }
    for (int s = 0; s < sides; ++s) {
        uint32_t i = base + static_cast<uint32_t>(s) * 2;
        Quad(mesh, i, i + 1, i + 3, i + 2);
    }
    // The top cap (the bottom sits in the ground or inside the crown).
    uint32_t centre = Push(mesh, f, {0, 1, 0}, {0, 1, 0}, colour);
    for (int s = 0; s < sides; ++s) {
        uint32_t i = base + static_cast<uint32_t>(s) * 2 + 1;
        mesh.indices.insert(mesh.indices.end(), {centre, i + 2, i});
    }
}

void AddCone(WorldMesh& mesh, const Place& at, glm::vec4 colour, int sides) {
    Frame f(at);
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    glm::vec4 shade = colour * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    for (int s = 0; s <= sides; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
        glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        glm::vec3 n = glm::normalize(dir + glm::vec3(0, 1, 0));
        Push(mesh, f, dir, n, shade);
        // The tip is pushed once per column, so each copy can carry the normal of its own side.
        Push(mesh, f, {0, 1, 0}, n, colour);
    }
    for (int s = 0; s < sides; ++s) {
        uint32_t i = base + static_cast<uint32_t>(s) * 2;
        mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2});
    }
    // Underside, seen from below on steep hills.
    uint32_t centre = Push(mesh, f, {0, 0, 0}, {0, -1, 0}, shade);
    for (int s = 0; s < sides; ++s) {
        uint32_t i = base + static_cast<uint32_t>(s) * 2;
        mesh.indices.insert(mesh.indices.end(), {centre, i, i + 2});
    }
}

void AddSphere(WorldMesh& mesh, const Place& at, glm::vec4 colour, int segments, int rings, float roughness,
               uint32_t seed) {
    Frame f(at);
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float v = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            float u = glm::two_pi<float>() * static_cast<float>(s % segments) / static_cast<float>(segments);
            glm::vec3 n(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
            // All vertices of a pole row share key 0, and the seam column repeats column 0, so
            // points that coincide get the same bump and the rough surface has no cracks. With
            // roughness 0.2 a hash of 0.75 gives 1.1 times the radius.
            int key = (r == 0 || r == rings) ? 0 : s % segments;
            float bump = 1.0f + roughness * (Hash01(key, r, seed) - 0.5f) * 2.0f;
            float shade = 0.85f + 0.15f * n.y;
            Push(mesh, f, n * bump, n, colour * glm::vec4(shade, shade, shade, 1.0f));
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments) + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t i = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            Quad(mesh, i, i + 1, i + row + 1, i + row);
        }
    }
}

void AddBox(WorldMesh& mesh, const Place& at, glm::vec4 colour) {
    Frame f(at);
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // This makes u, v and n right-handed, so the corner order below runs counter-clockwise on
        // all six faces.
        glm::vec3 v = glm::cross(n, u);
        glm::vec3 c = n * 0.5f + glm::vec3(0, 0.5f, 0);
        uint32_t a = Push(mesh, f, c - u * 0.5f - v * 0.5f, n, colour);
        Push(mesh, f, c + u * 0.5f - v * 0.5f, n, colour);
        Push(mesh, f, c + u * 0.5f + v * 0.5f, n, colour);
        Push(mesh, f, c - u * 0.5f + v * 0.5f, n, colour);
        Quad(mesh, a, a + 1, a + 2, a + 3);
    }
}

}  // namespace worldgen
