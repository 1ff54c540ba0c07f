/*
 * Builds an immutable mesh from raw vertex and index lists, keeping usable triangles, measuring
 * the box around the vertices and giving each mesh its own serial.
 */
#include "engine/render/CustomMesh.h"

#include <atomic>

namespace engine {

std::shared_ptr<const CustomMesh> CustomMesh::Make(std::vector<CustomMeshVertex> vertices,
                                                   std::vector<uint32_t> indices) {
    static std::atomic<uint64_t> nextSerial{1};
    std::shared_ptr<CustomMesh> mesh(new CustomMesh());
    mesh->serial = nextSerial++;
    const size_t count = vertices.size();
    // With 7 indices, i = 6 fails 6 + 2 < 7, so an incomplete last triangle is ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count) {
            mesh->indices.insert(mesh->indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
        }
    }
    // Starting from a real vertex keeps the origin out of the box.
    if (!vertices.empty()) {
        mesh->bounds = {vertices.front().position, vertices.front().position};
        for (const CustomMeshVertex& v : vertices) {
            mesh->bounds.min = glm::min(mesh->bounds.min, v.position);
            mesh->bounds.max = glm::max(mesh->bounds.max, v.position);
        }
    }
    mesh->vertices = std::move(vertices);
    return mesh;
}

}  // namespace engine
