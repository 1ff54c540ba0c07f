#pragma once
// Draws the live skinned renderers for a camera or into the shadow map: one draw per renderer,
// its joint matrices in uniforms, at the level of detail its distance from the eye calls for.
// The scene pass calls it between its opaque meshes and its transparent ones, with the same
// lighting, and with the same rules of what is left out: the camera's mask by the renderer's kind,
// the viewer's distance cull, and for the shadow map the casters' region.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/render/LitUniforms.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkinnedMesh.h"

namespace engine {
class DistanceCull;
class Frustum;
class ShadowCasterCulling;
class SkinnedMeshRenderer;
}  // namespace engine

namespace engine::gl {

struct FrameLighting;

// What a camera draws of a skinned renderer: the index of its level for the eye, or -1 when the
// mask, the view or the distance cull leaves it out (counted in stats). world gets its joints'
// matrices.
int SkinnedViewLevel(const SkinnedMeshRenderer& renderer, const Frustum& view, const glm::vec3& eye,
                     LayerMask mask, const DistanceCull& cull, std::vector<glm::mat4>& world,
                     RenderStats& stats);
// What the shadow map draws of it: a level coarser than the viewer's (SkinnedShadowLevelOfDetail) (a shadow
// shows the outline only), or -1 when it casts onto nothing in view or is too far to see.
int SkinnedShadowLevel(const SkinnedMeshRenderer& renderer, const Frustum& light,
                       const ShadowCasterCulling& casters, const DistanceCull& cull,
                       std::vector<glm::mat4>& world);

class SkinnedPass {
public:
    SkinnedPass() = default;
    ~SkinnedPass();
    SkinnedPass(const SkinnedPass&) = delete;
    SkinnedPass& operator=(const SkinnedPass&) = delete;

    bool Init();
    // Opaque, depth-tested, into the bound framebuffer; the white texture on unit 0 and the shadow
    // map on unit 1 as the scene pass binds them.
    void DrawCamera(const glm::mat4& viewProjection, const glm::vec3& eye, LayerMask mask,
                    const DistanceCull& cull, const FrameLighting& lighting, RenderStats& stats);
    void DrawShadowCasters(const glm::mat4& lightViewProjection, const ShadowCasterCulling& casters,
                           const DistanceCull& cull, RenderStats& stats);
    // GPU copies of meshes nobody holds any more.
    void DropUnused();

private:
    struct GpuSkinnedMesh {
        std::weak_ptr<const SkinnedMesh> source;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    const GpuSkinnedMesh& Upload(const std::shared_ptr<const SkinnedMesh>& mesh);
    static void Release(GpuSkinnedMesh& mesh);

    ShaderProgram program;
    ShaderProgram shadowProgram;
    struct Uniforms {
        LitUniforms lit;
        GLint joints = -1, color = -1, flags = -1;
    } u;
    GLint shadowJoints = -1, shadowViewProjection = -1;
    std::unordered_map<uint64_t, GpuSkinnedMesh> gpu;  // by serial
    std::vector<glm::mat4> world;
    std::vector<glm::mat4> matrices;
};

}  // namespace engine::gl
