/*
 * Owns a mesh's vertex array and its two buffers, and draws ranges of it instanced. Upload fixes
 * the per-vertex layout, and BindInstances then points the per-instance attributes into a shared
 * buffer before a draw. Neither BindInstances nor the draw binds the vertex array, so Bind has to
 * come first.
 */
#include "engine/render/GpuMesh.h"

namespace engine::gl {

GpuMesh::~GpuMesh() {
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

void GpuMesh::Upload(const void* vertices, size_t vertexBytes, GLsizei stride,
                     std::span<const VertexAttribute> attributes, const void* indices, size_t count,
                     GLenum type) {
    // A repeated Upload keeps the same GL names and replaces their contents.
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // The pointer call captures the buffer bound to GL_ARRAY_BUFFER, so vbo must be bound by
        // now.
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized, stride,
                              reinterpret_cast<const void*>(a.offset));
    }
    // The vertex array records this binding, so it must be made while vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    size_t indexBytes = count * (type == GL_UNSIGNED_INT ? 4 : 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices, GL_STATIC_DRAW);
    // A matrix fills four vec4 locations. Divisor 1 advances them once per instance instead of
    // once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(ModelAttribute + i);
        glVertexAttribDivisor(ModelAttribute + i, 1);
    }
    for (GLuint location : {ColorAttribute, FlagsAttribute, UvWindowAttribute}) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    indexCount = count;
    indexType = type;
}

void GpuMesh::BindInstances(GLuint instanceBuffer, size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // An instance takes 112 bytes (64 for the matrix, 48 for three vec4), so firstInstance 3 gives
    // base 336 and its colour starts at 400.
    const size_t base = firstInstance * sizeof(InstanceData);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(ModelAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, model) + i * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(ColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
    glVertexAttribPointer(FlagsAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, flags)));
    glVertexAttribPointer(UvWindowAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, uvWindow)));
}

void GpuMesh::DrawRangeInstanced(size_t firstIndex, size_t count, GLsizei instanceCount) const {
    if (!vao || count == 0 || instanceCount <= 0) return;
    // The offset is in bytes: firstIndex 6 with 16-bit indices starts at byte 12.
    size_t indexSize = indexType == GL_UNSIGNED_INT ? 4 : 2;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), indexType,
                            reinterpret_cast<const void*>(firstIndex * indexSize), instanceCount);
}

}  // namespace engine::gl
