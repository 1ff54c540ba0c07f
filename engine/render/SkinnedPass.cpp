/*
 * Draws skinned meshes one call per renderer, for a camera or for the shadow map. A level function
 * poses the joints into world, culls the renderer and picks a level; JointMatrices then turns
 * world into the uniforms' matrices, and Upload supplies GPU buffers, made on first use and kept
 * by mesh serial. Both draws reuse world and matrices as scratch space, so world must still hold
 * the current renderer's joints when JointMatrices reads it. Init has to build the programs first,
 * as a draw without a valid one returns at once.
 */
#include "engine/render/SkinnedPass.h"

#include <algorithm>

#include "engine/core/NodeAccess.h"
#include "engine/core/Transform.h"
#include "engine/render/DistanceCull.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlCheck.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/ScenePass.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowCasterCulling.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine::gl {
namespace {

// Gives -1 when the chosen level has no mesh or no triangles; no other level is tried in its
// place.
int DrawableLevel(const SkinnedMeshRenderer& r, size_t level) {
    const std::shared_ptr<const SkinnedMesh>& mesh = r.levels[level];
    return mesh && !mesh->Indices().empty() ? static_cast<int>(level) : -1;
}

// The creature's size for its level: its resting shape's, so that a pose (a raised trunk, a
// stretched run) neither switches its level nor makes a big beast count as bigger still.
float RestRadius(const SkinnedMeshRenderer& r) {
    // The list itself must not be empty here; both level functions return earlier in that case.
    if (!r.levels.front()) return 0.0f;
    const glm::mat4& m = r.GetTransform().LocalToWorld();
    // The first three columns are the node's axes in world space, so their lengths are its scale.
    // The largest counts: scale (1, 2, 1) on extents of length 3 gives 6.
    const float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return glm::length(r.levels.front()->BindBounds().Extents()) * scale;
}

}  // namespace

int SkinnedViewLevel(const SkinnedMeshRenderer& r, const Frustum& view, const glm::vec3& eye, LayerMask mask,
                     const DistanceCull& cull, std::vector<glm::mat4>& world, RenderStats& stats) {
    if (r.levels.empty()) return -1;
    // A model's skin sits on the default layer under the node that places it: it is of its owner's
    // kind (a map that leaves animals out must not draw them).
    const int kind = DistanceCull::KindOf(r.GetNode());
    // Tested before any joint is posed, and left uncounted in stats.
    if ((mask & Layers::Bit(kind)) == 0) return -1;
    r.JointWorld(world);
    // The finest level gives the bounds even if a coarser one is drawn, because the level depends
    // on the distance to these bounds.
    const Bounds bounds = r.levels.front() ? SkinnedBounds(*r.levels.front(), world) : Bounds{};
    // The view test comes first, so a renderer failing both tests is counted once, as culled.
    if (!view.Intersects(bounds)) {
        ++stats.culled;
        return -1;
    }
    if (!cull.Keep(bounds, kind)) {
        ++stats.distanceCulled;
        return -1;
    }
    // For a rest radius of 2 the steps lie at 8, 20 and 40. A centre 40 away gives level 2, but
    // with a scale of 0.5 it counts as 20 and gives level 1, if there are that many levels.
    const float distance = glm::distance(eye, bounds.Center()) * r.detailDistanceScale;
    return DrawableLevel(r, SkinnedLevelOfDetail(distance, RestRadius(r), r.levels.size()));
}

int SkinnedShadowLevel(const SkinnedMeshRenderer& r, const Frustum& light, const ShadowCasterCulling& casters,
                       const DistanceCull& cull, std::vector<glm::mat4>& world) {
    if (r.levels.empty() || !r.material.castShadows || r.material.transparent) return -1;
    r.JointWorld(world);
    const Bounds bounds = r.levels.front() ? SkinnedBounds(*r.levels.front(), world) : Bounds{};
    // The bounds are already in world space, hence the identity model matrix.
    if (!light.Intersects(bounds) || !casters.MayCast(bounds, glm::mat4(1.0f)) ||
        !cull.Keep(bounds, DistanceCull::KindOf(r.GetNode())))
        return -1;
    // Detail follows the viewer's eye, not the light. Without an active cull there is no eye: -1
    // passes the visibility test below and selects level 1, or 0 if that is the only one.
    const float distance =
        cull.Active() ? glm::distance(cull.Eye(), bounds.Center()) * r.detailDistanceScale : -1.0f;
    if (!SkinnedCastsVisibleShadow(distance, RestRadius(r))) return -1;
    // With a rest radius of 2, shadows end past 60. At distance 12 the view uses level 1, so the
    // shadow uses level 3 of four, or level 2 of three.
    return DrawableLevel(r, SkinnedShadowLevelOfDetail(distance, RestRadius(r), r.levels.size()));
}

SkinnedPass::~SkinnedPass() {
    // Deleting GL objects needs their context to be current, so the pass must be destroyed before
    // it.
    for (auto& [serial, mesh] : gpu)
        Release(mesh);
}

void SkinnedPass::Release(GpuSkinnedMesh& m) {
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    // Zeroed names make a second Release do nothing.
    m = {};
}

bool SkinnedPass::Init() {
    bool ok = program.Build("skinned", shaders::SkinnedVertex, shaders::MeshFragment);
    // &= does not short-circuit, so this program is built even if the first failed; each draw
    // checks only its own.
    ok &= shadowProgram.Build("skinned shadow", shaders::SkinnedShadowVertex, shaders::ShadowFragment);
    if (program.Valid()) {
        u.lit = LitUniforms::Locate(program);
        u.joints = program.Uniform("uJoints");
        u.color = program.Uniform("uColor");
        u.flags = program.Uniform("uFlags");
    }
    if (shadowProgram.Valid()) {
        shadowJoints = shadowProgram.Uniform("uJoints");
        shadowViewProjection = shadowProgram.Uniform("uViewProjection");
    }
    SW_GL_CHECK("SkinnedPass::Init");
    return ok;
}

const SkinnedPass::GpuSkinnedMesh& SkinnedPass::Upload(const std::shared_ptr<const SkinnedMesh>& mesh) {
    // A new serial inserts an empty entry whose vao is 0, which means not uploaded yet. Meshes are
    // immutable, so a filled entry needs no refresh.
    GpuSkinnedMesh& m = gpu[mesh->Serial()];
    if (m.vao) return m;
    // A weak reference, so the cache does not keep the mesh alive and DropUnused can tell when its
    // last owner is gone.
    m.source = mesh;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const auto& vertices = mesh->Vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinnedMeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    struct Attribute {
        GLuint location;
        GLint components;
        size_t offset;
    };
    const Attribute attributes[] = {
        {PositionAttribute, 3, offsetof(SkinnedMeshVertex, position)},
        {NormalAttribute, 3, offsetof(SkinnedMeshVertex, normal)},
        {VertexColorAttribute, 4, offsetof(SkinnedMeshVertex, color)},
        {JointsAttribute, 4, offsetof(SkinnedMeshVertex, joints)},
        {WeightsAttribute, 4, offsetof(SkinnedMeshVertex, weights)},
    };
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, sizeof(SkinnedMeshVertex),
                              reinterpret_cast<const void*>(a.offset));
    }
    // The vertex array records this binding, so the draws need to bind only the vertex array. It
    // must therefore stay bound until the indices are in place.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const auto& indices = mesh->Indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(indices.size());
    return m;
}

void SkinnedPass::DropUnused() {
    for (auto it = gpu.begin(); it != gpu.end();) {
        if (it->second.source.expired()) {
            // Erasing the entry alone would leak its GL objects.
            Release(it->second);
            it = gpu.erase(it);
        } else {
            ++it;
        }
    }
}

void SkinnedPass::DrawCamera(const glm::mat4& viewProjection, const glm::vec3& eye, LayerMask mask,
                             const DistanceCull& cull, const FrameLighting& lighting, RenderStats& stats) {
    const auto& all = SkinnedRenderers().Items();
    if (all.empty() || !program.Valid()) return;
    const Frustum frustum(viewProjection);
    bool started = false;
    for (const auto& h : all) {
        SkinnedMeshRenderer* r = h.Get();
        if (!r) continue;
        const int level = SkinnedViewLevel(*r, frustum, eye, mask, cull, world, stats);
        if (level < 0) continue;
        const std::shared_ptr<const SkinnedMesh>& mesh = r->levels[static_cast<size_t>(level)];
        // The program and the uniforms shared by all renderers are set once, at the first one
        // drawn, and skipped if everything is culled.
        if (!started) {
            program.Use();
            u.lit.Set(viewProjection, eye, lighting);
            started = true;
        }
        // The matrices follow the drawn level's own inverse binds. Make guarantees 1 to
        // SkinMaxJoints of them, so the first element exists and the count fits the shader's
        // array.
        JointMatrices(*mesh, world, matrices);
        const Material& m = r->material;
        glUniformMatrix4fv(u.joints, static_cast<GLsizei>(matrices.size()), GL_FALSE, &matrices[0][0][0]);
        glUniform4fv(u.color, 1, &m.color.x);
        glUniform2f(u.flags, m.lit ? 1.0f : 0.0f, m.receiveShadows ? 1.0f : 0.0f);
        const GpuSkinnedMesh& g = Upload(mesh);
        // Bound after Upload, which leaves no vertex array bound when it has just made the
        // buffers.
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.instances;
        ++stats.skinnedDrawCalls;
        // Make keeps whole triangles only, so the division is exact. The skinned counters are a
        // share of the totals, not an addition to them.
        stats.triangles += g.indexCount / 3;
        stats.skinnedTriangles += g.indexCount / 3;
    }
    glBindVertexArray(0);
    SW_GL_CHECK("SkinnedPass::DrawCamera");
}

void SkinnedPass::DrawShadowCasters(const glm::mat4& lightViewProjection, const ShadowCasterCulling& casters,
                                    const DistanceCull& cull, RenderStats& stats) {
    const auto& all = SkinnedRenderers().Items();
    if (all.empty() || !shadowProgram.Valid()) return;
    const Frustum frustum(lightViewProjection);
    bool started = false;
    for (const auto& h : all) {
        SkinnedMeshRenderer* r = h.Get();
        if (!r) continue;
        // Takes no stats, so casters left out here are not counted as culled.
        const int level = SkinnedShadowLevel(*r, frustum, casters, cull, world);
        if (level < 0) continue;
        const std::shared_ptr<const SkinnedMesh>& mesh = r->levels[static_cast<size_t>(level)];
        if (!started) {
            shadowProgram.Use();
            // Depth needs no colour, flags or lighting: the light's matrix is set once and the
            // joints per renderer.
            glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
            started = true;
        }
        // Computed afresh rather than kept from the camera's draw, as the shadow may use another
        // level and world is overwritten for each renderer.
        JointMatrices(*mesh, world, matrices);
        glUniformMatrix4fv(shadowJoints, static_cast<GLsizei>(matrices.size()), GL_FALSE, &matrices[0][0][0]);
        const GpuSkinnedMesh& g = Upload(mesh);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.shadowCasters;
        ++stats.instances;
        ++stats.skinnedDrawCalls;
        stats.triangles += g.indexCount / 3;
        stats.skinnedTriangles += g.indexCount / 3;
    }
    glBindVertexArray(0);
    SW_GL_CHECK("SkinnedPass::DrawShadowCasters");
}

}  // namespace engine::gl
