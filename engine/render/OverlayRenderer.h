#pragma once
// Draws a Batch2D over the whole screen: one buffer upload, then one draw per
// command with its texture and scissor.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Batch2D.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTargetCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace engine::gl {

class OverlayRenderer {
public:
    OverlayRenderer() = default;
    ~OverlayRenderer();
    OverlayRenderer(const OverlayRenderer&) = delete;
    OverlayRenderer& operator=(const OverlayRenderer&) = delete;

    bool Init();
    // Into the bound framebuffer of the given pixel size.
    void Draw(const Batch2D& batch, glm::ivec2 targetSize, TextureCache& textures, RenderTargetCache& targets,
              int64_t frame, RenderStats& stats);

private:
    void EnsureIndices(size_t quads);

    ShaderProgram program;
    GLint screenUniform = -1;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    size_t vertexCapacity = 0;  // bytes
    size_t indexQuads = 0;
};

}  // namespace engine::gl
