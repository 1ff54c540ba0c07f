#pragma once
// The GPU side of render textures: a framebuffer with a colour texture and a
// depth buffer per RenderTexture, remade when its size changes and freed when
// the RenderTexture is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GlHeaders.h"

namespace engine {
class RenderTexture;
}

namespace engine::gl {

struct GpuTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

class RenderTargetCache {
public:
    RenderTargetCache() = default;
    ~RenderTargetCache();
    RenderTargetCache(const RenderTargetCache&) = delete;
    RenderTargetCache& operator=(const RenderTargetCache&) = delete;

    // Created (and cleared to transparent black) on first use.
    const GpuTarget& Acquire(const std::shared_ptr<RenderTexture>& texture);
    void Prune();
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        GpuTarget target;
        std::weak_ptr<RenderTexture> owner;
        uint64_t version = 0;
    };
    static void Release(GpuTarget& target);

    std::unordered_map<uint64_t, Entry> entries;
};

}  // namespace engine::gl
