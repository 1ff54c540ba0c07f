/*
 * Keeps a GPU mesh for each terrain renderer, found by the renderer's instance id. Acquire
 * compares the field version, colouring and node height stored with the mesh against the present
 * ones; when one differs it builds the mesh on the CPU and uploads it into the same GpuTerrain.
 * Prune later drops the entries whose renderer is no longer alive.
 */
#include "engine/render/TerrainCache.h"

#include <array>

#include "engine/core/Terrain.h"
#include "engine/core/Transform.h"
#include "engine/render/TerrainRenderer.h"

namespace engine::gl {

const GpuTerrain* TerrainCache::Acquire(TerrainRenderer& renderer) {
    Terrain* terrain = renderer.GetTerrain();
    if (!terrain) return nullptr;
    const HeightField& field = terrain->Field();
    // Vertices are local to the node, but their colours depend on world height, so moving the node
    // up or down forces a rebuild and moving it sideways does not.
    const float baseHeight = renderer.GetTransform().Position().y;
    Entry& e = entries[renderer.InstanceId()];
    if (e.gpu && e.fieldVersion == terrain->Version() && e.coloring == renderer.coloring &&
        e.baseHeight == baseHeight) {
        return e.gpu.get();
    }
    TerrainMeshData data = BuildTerrainMesh(field, renderer.coloring, baseHeight);
    // The stored version and colouring stay as they were, so the next call with the same input
    // builds again.
    if (data.indices.empty()) return nullptr;
    if (!e.gpu) e.gpu = std::make_unique<GpuTerrain>();
    static const std::array<VertexAttribute, 3> attributes = {{
        {PositionAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(TerrainVertex, position)},
        {NormalAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(TerrainVertex, normal)},
        {VertexColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(TerrainVertex, color)},
    }};
    e.gpu->mesh.Upload(data.vertices.data(), data.vertices.size() * sizeof(TerrainVertex),
                       sizeof(TerrainVertex), attributes, data.indices.data(), data.indices.size(),
                       GL_UNSIGNED_INT);
    e.gpu->chunks = std::move(data.chunks);
    e.owner = &renderer;
    e.fieldVersion = terrain->Version();
    e.coloring = renderer.coloring;
    e.baseHeight = baseHeight;
    return e.gpu.get();
}

void TerrainCache::Prune() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.owner.Alive()) {
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
