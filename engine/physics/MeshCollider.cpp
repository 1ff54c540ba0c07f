/*
 * Builds a Bullet triangle mesh from vertex and index lists. SetMesh replaces both lists, advances
 * the revision and refreshes the collider. BuildShape validates the indices, then hands a scaled
 * copy to a MeshShape that belongs to this build and bypasses the cache. Unusable data gives no
 * shape.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

SW_REGISTER_COMPONENT_WITH_BASE(MeshCollider, Collider, Field("vertices", &MeshCollider::vertices),
                                Field("indices", &MeshCollider::indices));

namespace {

// Bullet reads the triangles in place: the shape owns its (scaled) copy, made
// before the shape's own constructor builds the tree over it.
struct MeshData {
    std::vector<btScalar> points;
    std::vector<int> triangles;
    // Holds raw pointers into both vectors, so it must be declared after them, and they must not
    // be resized afterwards.
    btTriangleIndexVertexArray array;

    MeshData(std::vector<btScalar> p, std::vector<int> t)
        : points(std::move(p)),
          triangles(std::move(t)),
          array(static_cast<int>(triangles.size() / 3), triangles.data(), 3 * sizeof(int),
                static_cast<int>(points.size() / 3), points.data(), 3 * sizeof(btScalar)) {}
};

// MeshData has to stay the first base: it is then also destroyed last, after the Bullet shape that
// points into it.
class MeshShape : private MeshData, public btBvhTriangleMeshShape {
public:
    MeshShape(std::vector<btScalar> p, std::vector<int> t)
        : MeshData(std::move(p), std::move(t)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshIndices) {
    vertices = std::move(meshVertices);
    indices = std::move(meshIndices);
    // Advanced before Refresh, so that a rebuild there records the new number.
    ++revision;
    Refresh();
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale, detail::ShapeCache&) {
    // Recorded ahead of the early returns, so a rejected mesh counts as built too.
    builtRevision = revision;
    if (vertices.empty() || indices.size() < 3) return nullptr;
    if (indices.size() % 3 != 0) {
        Log::Warning("MeshCollider on " + NodePath(GetNode()) + ": index count is not a multiple of 3");
        return nullptr;
    }
    // Bullet does not bounds-check indices; with 4 vertices, only 0 to 3 may pass.
    for (int i : indices) {
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            Log::Warning("MeshCollider on " + NodePath(GetNode()) + ": index " + std::to_string(i) +
                         " out of range");
            return nullptr;
        }
    }
    glm::vec3 s = detail::ScaleAbs(scale);
    std::vector<btScalar> points;
    points.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        points.push_back(v.x * s.x);
        points.push_back(v.y * s.y);
        points.push_back(v.z * s.z);
    }
    // The points are moved, but the indices are copied because later rebuilds, such as after a
    // scale change, need them again.
    return std::make_unique<MeshShape>(std::move(points), indices);
}

}  // namespace engine
