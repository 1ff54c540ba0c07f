#pragma once
// GPU meshes of the live terrain renderers, rebuilt when the height field,
// the colouring or the terrain's height changes, and freed when the renderer
// is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/TerrainMesh.h"

namespace engine {
class TerrainRenderer;
}

namespace engine::gl {

struct GpuTerrain {
    GpuMesh mesh;
    std::vector<TerrainChunk> chunks;
};

class TerrainCache {
public:
    // nullptr when the renderer's node has no usable terrain.
    const GpuTerrain* Acquire(TerrainRenderer& renderer);
    void Prune();
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        Handle<TerrainRenderer> owner;
        uint64_t fieldVersion = 0;
        TerrainColoring coloring;
        float baseHeight = 0.0f;
        std::unique_ptr<GpuTerrain> gpu;
    };
    std::unordered_map<uint64_t, Entry> entries;
};

}  // namespace engine::gl
