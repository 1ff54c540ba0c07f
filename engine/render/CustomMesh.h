#pragma once
// A mesh made by content rather than built in: a model's part, for example. Immutable once made
// and shared by every renderer that draws it; the GPU copy is made on first draw and dropped
// when the last renderer lets go of the mesh.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Frustum.h"

namespace engine {

struct CustomMeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};  // multiplied with the material's colour
};

class CustomMesh {
public:
    // Indices are triangles; an index past the last vertex is dropped with its triangle.
    static std::shared_ptr<const CustomMesh> Make(std::vector<CustomMeshVertex> vertices,
                                                  std::vector<uint32_t> indices);

    const std::vector<CustomMeshVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const Bounds& LocalBounds() const { return bounds; }
    // Unique for the life of the process: a cache key that cannot be reused by another mesh.
    uint64_t Serial() const { return serial; }

private:
    CustomMesh() = default;
    std::vector<CustomMeshVertex> vertices;
    std::vector<uint32_t> indices;
    Bounds bounds;
    uint64_t serial = 0;
};

}  // namespace engine
