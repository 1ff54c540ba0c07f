/*
 * Turns raw vertex, index and inverse bind arrays into a checked, shared mesh and evaluates its
 * linear blend skinning on the CPU. Make also stores a box per joint, in the joint's own frame, of
 * the vertices it moves; SkinnedBounds carries those boxes by the joints' world matrices, so posed
 * bounds cost one box per joint rather than one blend per vertex. JointMatrices joins world and
 * inverse bind matrices into the set that SkinMatrix and SkinVertex blend.
 */
#include "engine/render/SkinnedMesh.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace engine {

std::shared_ptr<const SkinnedMesh> SkinnedMesh::Make(std::vector<SkinnedMeshVertex> vertices,
                                                     std::vector<uint32_t> indices,
                                                     std::vector<glm::mat4> inverseBind) {
    // Starts at 1, so the field's default 0 marks no finished mesh; the atomic keeps serials
    // distinct across threads. The GPU copies are keyed by them.
    static std::atomic<uint64_t> nextSerial{1};
    std::shared_ptr<SkinnedMesh> mesh(new SkinnedMesh());
    mesh->serial = nextSerial++;
    // One identity joint stands in for none; otherwise size() - 1 below would wrap.
    if (inverseBind.empty()) inverseBind.emplace_back(1.0f);
    if (inverseBind.size() > SkinMaxJoints) inverseBind.resize(SkinMaxJoints);
    const float lastJoint = static_cast<float>(inverseBind.size() - 1);
    const size_t count = vertices.size();
    // One or two leftover indices form no triangle: of 7, the last is dropped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count)
            mesh->indices.insert(mesh->indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    const float inf = std::numeric_limits<float>::max();
    // Inverted boxes: the first vertex sets both ends, and a joint that moves nothing stays min >
    // max.
    mesh->jointBounds.assign(inverseBind.size(), Bounds{glm::vec3(inf), glm::vec3(-inf)});
    for (SkinnedMeshVertex& v : vertices) {
        for (int c = 0; c < 4; ++c) {
            // With 3 joints, 5 becomes 2, -1 becomes 0 and 1.7 becomes 1. Zero-weight slots are
            // fixed too, since SkinMatrix converts all four to an index.
            v.joints[c] = std::clamp(std::floor(v.joints[c]), 0.0f, lastJoint);
            if (v.weights[c] <= 0.0f) continue;
            const size_t j = static_cast<size_t>(v.joints[c]);
            const glm::vec3 p(inverseBind[j] * glm::vec4(v.position, 1.0f));
            mesh->jointBounds[j].min = glm::min(mesh->jointBounds[j].min, p);
            mesh->jointBounds[j].max = glm::max(mesh->jointBounds[j].max, p);
        }
    }
    if (!vertices.empty()) {
        mesh->bindBounds = {vertices.front().position, vertices.front().position};
        for (const SkinnedMeshVertex& v : vertices) {
            mesh->bindBounds.min = glm::min(mesh->bindBounds.min, v.position);
            mesh->bindBounds.max = glm::max(mesh->bindBounds.max, v.position);
        }
    }
    mesh->vertices = std::move(vertices);
    mesh->inverseBind = std::move(inverseBind);
    return mesh;
}

void JointMatrices(const SkinnedMesh& mesh, std::span<const glm::mat4> jointWorld,
                   std::vector<glm::mat4>& out) {
    const auto& inverseBind = mesh.InverseBind();
    out.resize(inverseBind.size());
    // A joint without a world matrix counts as standing at the origin, unrotated.
    for (size_t j = 0; j < inverseBind.size(); ++j)
        out[j] = (j < jointWorld.size() ? jointWorld[j] : glm::mat4(1.0f)) * inverseBind[j];
}

glm::mat4 SkinMatrix(const SkinnedMeshVertex& vertex, std::span<const glm::mat4> jointMatrices) {
    glm::mat4 skin(0.0f);
    for (int c = 0; c < 4; ++c) {
        const size_t j = static_cast<size_t>(vertex.joints[c]);
        skin += vertex.weights[c] * (j < jointMatrices.size() ? jointMatrices[j] : glm::mat4(1.0f));
    }
    return skin;
}

SkinnedPoint SkinVertex(const SkinnedMeshVertex& vertex, std::span<const glm::mat4> jointMatrices) {
    const glm::mat4 skin = SkinMatrix(vertex, jointMatrices);
    const glm::vec3 n = glm::mat3(skin) * vertex.normal;
    const float length = glm::length(n);
    // Opposed joint rotations can cancel the blended normal; the bind pose normal then avoids a
    // division by zero.
    return {glm::vec3(skin * glm::vec4(vertex.position, 1.0f)), length > 1e-8f ? n / length : vertex.normal};
}

Bounds SkinnedBounds(const SkinnedMesh& mesh, std::span<const glm::mat4> jointWorld) {
    Bounds out;
    bool any = false;
    const auto& boxes = mesh.JointBounds();
    for (size_t j = 0; j < boxes.size() && j < jointWorld.size(); ++j) {
        if (boxes[j].min.x > boxes[j].max.x) continue;
        // Make already applied the inverse bind matrix, so only the joint's world matrix is needed
        // here.
        Bounds b = boxes[j].Transformed(jointWorld[j]);
        if (!any) {
            out = b;
            any = true;
        } else {
            out.Encapsulate(b);
        }
    }
    return out;
}

}  // namespace engine
