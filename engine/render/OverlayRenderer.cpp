/*
 * Draws a recorded 2D batch with one shader, one vertex array and two growing buffers. Init must
 * succeed on a current GL context before anything is drawn. Each Draw grows the shared quad
 * indices if needed, uploads the vertices, sets blending without depth, then issues the commands
 * in order, so later ones cover earlier ones.
 */
#include "engine/render/OverlayRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/GlCheck.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"

namespace engine::gl {

// Deleting GL objects needs their context to be current, so this must be destroyed before the
// context goes. Names still 0 were never created.
OverlayRenderer::~OverlayRenderer() {
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool OverlayRenderer::Init() {
    if (!program.Build("overlay", shaders::OverlayVertex, shaders::OverlayFragment)) return false;
    screenUniform = program.Uniform("uScreen");
    program.Use();
    // Unit 0 matches the GL_TEXTURE0 that Draw activates; the sampler value stays with the
    // program, so once is enough.
    glUniform1i(program.Uniform("uTexture"), 0);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    using V = Batch2D::Vertex;
    const auto stride = static_cast<GLsizei>(sizeof(V));
    auto attribute = [&](GLuint location, GLint size, GLenum type, GLboolean normalized, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, normalized, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(V, position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(V, uv));
    // Normalized bytes reach the shader as 0 to 1, so 255 becomes 1.0.
    attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(V, color));
    attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(V, local));
    attribute(4, 2, GL_FLOAT, GL_FALSE, offsetof(V, halfSize));
    attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(V, shape));
    attribute(6, 3, GL_FLOAT, GL_FALSE, offsetof(V, mode));
    // The vertex array records this binding, so it must happen before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
    EnsureIndices(256);
    SW_GL_CHECK("OverlayRenderer::Init");
    return true;
}

void OverlayRenderer::EnsureIndices(size_t quads) {
    if (quads <= indexQuads) return;
    // With room for 256 quads, a request for 300 allocates 512, while one for 600 allocates
    // exactly 600.
    size_t count = std::max(quads, indexQuads * 2);
    // Grows by doubling, so this allocation happens only while the UI grows.
    std::vector<uint32_t> indices(count * 6);
    for (size_t q = 0; q < count; ++q) {
        // Four vertices per quad make two triangles along a shared diagonal: quad 2 has base 8 and
        // gives 8, 9, 10 and 8, 10, 11. The pattern depends only on the quad's number, so the
        // buffer is rewritten only to grow.
        auto base = static_cast<uint32_t>(q * 4);
        uint32_t* i = &indices[q * 6];
        i[0] = base;
        i[1] = base + 1;
        i[2] = base + 2;
        i[3] = base;
        i[4] = base + 2;
        i[5] = base + 3;
    }
    // The element buffer binding belongs to the bound vertex array; binding ours first keeps
    // another one from being changed.
    glBindVertexArray(vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexQuads = count;
}

void OverlayRenderer::Draw(const Batch2D& batch, glm::ivec2 size, TextureCache& textures,
                           RenderTargetCache& targets, int64_t frame, RenderStats& stats) {
    if (!program.Valid() || batch.Commands().empty()) return;
    const auto& vertices = batch.Vertices();
    EnsureIndices(batch.QuadCount());

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    size_t bytes = vertices.size() * sizeof(Batch2D::Vertex);
    if (bytes > vertexCapacity) vertexCapacity = std::max(bytes, vertexCapacity * 2);
    // Passing null asks for fresh storage of the full capacity, so the driver need not wait for
    // earlier draws still reading the old contents. The buffer name is unchanged, so the attribute
    // pointers set in Init still hold.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    program.Use();
    glUniform2f(screenUniform, static_cast<float>(size.x), static_cast<float>(size.y));
    glBindVertexArray(vao);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    for (const auto& c : batch.Commands()) {
        // The fallback for commands that carry no texture.
        GLuint texture = textures.White();
        switch (c.texture.GetKind()) {
            case Texture2D::Kind::None:
                break;
            case Texture2D::Kind::Image:
                texture = textures.ForImage(c.texture.GetImage(), frame);
                break;
            case Texture2D::Kind::Glyphs:
                texture = textures.ForGlyphs(c.texture.GetGlyphs(), frame);
                break;
            case Texture2D::Kind::Render:
                texture = targets.Acquire(c.texture.GetRenderTexture()).color;
                break;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        if (c.clipped) {
            // Scissor boxes count rows from the bottom.
            auto x = static_cast<GLint>(std::floor(c.clip.x));
            // In a 720 pixel high target, a clip from y 100 to 150 starts at row 570 and is 50
            // rows high. Edges round outwards, so partly covered pixels are kept.
            auto y = static_cast<GLint>(std::floor(static_cast<float>(size.y) - c.clip.Bottom()));
            auto w = static_cast<GLsizei>(std::ceil(c.clip.Right()) - std::floor(c.clip.x));
            auto h = static_cast<GLsizei>(std::ceil(c.clip.Bottom()) - std::floor(c.clip.y));
            glEnable(GL_SCISSOR_TEST);
            // An inverted clip would give a negative size, which glScissor rejects as an error;
            // zero draws nothing instead.
            glScissor(x, y, std::max(w, 0), std::max(h, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the index buffer: firstQuad 3 starts at 3 * 6 *
        // 4 = 72.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(c.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        ++stats.overlayDraws;
        stats.overlayTriangles += static_cast<long>(c.quadCount) * 2;
        stats.triangles += static_cast<long>(c.quadCount) * 2;
    }
    stats.overlayQuads += static_cast<int>(batch.QuadCount());
    // Scissor and depth mask also limit glClear, so both are put back for later passes. Depth
    // testing and face culling stay off; a pass that needs them must enable them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    SW_GL_CHECK("OverlayRenderer::Draw");
}

}  // namespace engine::gl
