#pragma once
// A mesh in GPU buffers: one vertex array object with its vertex and index
// buffers. The per-instance attributes (model matrix, colour, flags, uv
// window) come from the shared instance buffer, bound per draw with
// BindInstances, because GL ES 3.0 has no base-instance draws.
#include <cstddef>
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/GlHeaders.h"

namespace engine::gl {

// Attribute locations shared with the mesh and shadow shaders.
enum AttributeLocation : GLuint {
    PositionAttribute = 0,
    NormalAttribute = 1,
    UvAttribute = 2,
    VertexColorAttribute = 3,
    ModelAttribute = 4,  // four columns: 4..7
    ColorAttribute = 8,
    FlagsAttribute = 9,
    UvWindowAttribute = 10,
    JointsAttribute = 11,  // skinned meshes only
    WeightsAttribute = 12,
};

// One instance of a mesh draw, as the vertex shader reads it.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 flags;     // x: lit, y: receives shadows
    glm::vec4 uvWindow;  // xy offset, zw scale
};

struct VertexAttribute {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalized;
    size_t offset;
};

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // indexType GL_UNSIGNED_SHORT or GL_UNSIGNED_INT.
    void Upload(const void* vertices, size_t vertexBytes, GLsizei stride,
                std::span<const VertexAttribute> attributes, const void* indices, size_t indexCount,
                GLenum indexType);
    bool Valid() const { return vao != 0 && indexCount > 0; }

    void Bind() const { glBindVertexArray(vao); }
    // Points the instance attributes at instance firstInstance of the bound instance buffer.
    void BindInstances(GLuint instanceBuffer, size_t firstInstance) const;
    void DrawInstanced(GLsizei instanceCount) const { DrawRangeInstanced(0, indexCount, instanceCount); }
    void DrawRangeInstanced(size_t firstIndex, size_t count, GLsizei instanceCount) const;
    size_t IndexCount() const { return indexCount; }

private:
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    size_t indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
};

}  // namespace engine::gl
