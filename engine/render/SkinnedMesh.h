#pragma once
// A mesh that bends with a skeleton: every vertex follows up to four joints by weight (linear
// blend skinning). Immutable once made and shared, like CustomMesh; the GPU copy is the skinned
// pass's. The CPU functions below compute what the skinning shader computes, so that bounds and
// tests see the surface the GPU draws.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Frustum.h"

namespace engine {

// Joints one skin may have: the skinning shader holds them all in uniforms, and GL ES 3.0 promises
// only 256 vertex uniform vectors (four a matrix). The shader's array has this size.
inline constexpr size_t SkinMaxJoints = 48;

struct SkinnedMeshVertex {
    glm::vec3 position{0.0f};  // in the bind pose, model space
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 joints{0.0f};  // joint indices, as floats for the vertex shader
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

class SkinnedMesh {
public:
    // Indices past the last vertex drop their triangle; joints past jointCount (at most
    // SkinMaxJoints) are clamped to the last joint.
    static std::shared_ptr<const SkinnedMesh> Make(std::vector<SkinnedMeshVertex> vertices,
                                                   std::vector<uint32_t> indices,
                                                   std::vector<glm::mat4> inverseBind);

    const std::vector<SkinnedMeshVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<glm::mat4>& InverseBind() const { return inverseBind; }
    size_t JointCount() const { return inverseBind.size(); }
    // Bounds in each joint's own frame of the vertices that joint moves (empty min > max if none).
    const std::vector<Bounds>& JointBounds() const { return jointBounds; }
    // Bounds of the mesh as made (the bind pose), in the model's frame.
    const Bounds& BindBounds() const { return bindBounds; }
    uint64_t Serial() const { return serial; }

private:
    SkinnedMesh() = default;
    std::vector<SkinnedMeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<glm::mat4> inverseBind;
    std::vector<Bounds> jointBounds;
    Bounds bindBounds;
    uint64_t serial = 0;
};

struct SkinnedPoint {
    glm::vec3 position;
    glm::vec3 normal;
};

// out[j] = jointWorld[j] x the mesh's inverse bind matrix of joint j (what the shader's uJoints hold).
void JointMatrices(const SkinnedMesh& mesh, std::span<const glm::mat4> jointWorld,
                   std::vector<glm::mat4>& out);
// jointMatrices as JointMatrices makes them.
glm::mat4 SkinMatrix(const SkinnedMeshVertex& vertex, std::span<const glm::mat4> jointMatrices);
SkinnedPoint SkinVertex(const SkinnedMeshVertex& vertex, std::span<const glm::mat4> jointMatrices);
// World bounds of the skinned surface: every blended vertex lies between its joints' boxes.
Bounds SkinnedBounds(const SkinnedMesh& mesh, std::span<const glm::mat4> jointWorld);

}  // namespace engine
