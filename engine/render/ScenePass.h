#pragma once
// Draws the 3D scene for one camera, or the shadow casters for the light:
// collects the live mesh renderers the camera sees (layer mask, frustum),
// sorts opaque ones by texture and mesh so equal neighbours become one
// instanced draw, draws terrain chunks in view, then blends transparent ones
// from far to near. All lists keep their capacity between frames.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/image/Sprite.h"
#include "engine/render/CustomMesh.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/LitUniforms.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkinnedPass.h"
#include "engine/render/TerrainCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
class Camera;
class DistanceCull;
class MeshRenderer;
class ShadowCasterCulling;
}  // namespace engine

namespace engine::gl {

// A shadow caster only a few shadow texels across (texelWorldSize units each) shows no facets in
// its shadow: curved built-in meshes are drawn with their coarse versions then, and custom meshes
// (a model's parts) as the coarse sphere filling their bounds. A model's part far from the eye
// compared with its size (eyeDistance, negative when unknown) casts coarse too: its shadow is a
// few pixels of the screen.
bool DrawsCoarseShadow(const MeshRenderer& renderer, float texelWorldSize, float eyeDistance = -1.0f);
// What a coarse caster is drawn with: its own mesh's coarse version, the coarse sphere for custom meshes.
PrimitiveMesh CoarseShadowMesh(const MeshRenderer& renderer);
// The model matrix of a renderer's coarse caster: the sphere of a custom mesh stretched over its bounds.
glm::mat4 CoarseShadowModel(const MeshRenderer& renderer);
// Opaque draws sort by this (with texture and enabling order), so equal meshes become neighbours:
// built-in meshes by kind, custom meshes by serial, coarse shadow meshes after all of them.
uint64_t MeshSortKey(const MeshRenderer& renderer, bool coarse);

// Light, ambient, fog and shadow inputs shared by every camera of a frame.
struct FrameLighting {
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{0.5f};
    FogMode fogMode = FogMode::None;
    glm::vec3 fogColor{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    float fogDensity = 0.0f;
    bool shadows = false;
    glm::mat4 shadowMatrix{1.0f};
    float shadowTexel = 0.0f;         // in shadow-map uv
    float shadowNormalOffset = 0.0f;  // world units
    GLuint shadowTexture = 0;
};

class ScenePass {
public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool Init();
    // Into the bound framebuffer, whose viewport is already set.
    // Renderers cull drops are too far to see and are skipped.
    void DrawCamera(const Camera& camera, const FrameLighting& lighting, const DistanceCull& cull,
                    TextureCache& textures, TerrainCache& terrains, int64_t frame, RenderStats& stats);
    // Casters outside casters' region cast onto nothing in view and are skipped, as are those the
    // viewer's cull drops (too far to see, so is their shadow); casters only a few of the map's
    // texels (texelWorldSize units each) across are drawn with fewer facets.
    void DrawShadowCasters(const glm::mat4& lightViewProjection, const ShadowCasterCulling& casters,
                           const DistanceCull& cull, float texelWorldSize, TerrainCache& terrains,
                           RenderStats& stats);

private:
    struct Item {
        uint64_t key;
        float depth;
        MeshRenderer* renderer;  // valid for the pass only
        const GpuMesh* mesh;     // what is drawn for it in this pass
        bool coarse;             // its coarse shadow caster
        GLuint texture;
        glm::vec4 uvWindow;
    };
    struct Group {
        const GpuMesh* mesh;
        GLuint texture;
        uint32_t firstInstance;
        uint32_t count;
    };
    struct TerrainDraw {
        const GpuTerrain* terrain;
        uint32_t instance;
        uint32_t firstChunk;
        uint32_t chunkCount;
    };

    void Resolve(MeshRenderer& renderer, TextureCache& textures, int64_t frame, GLuint& texture,
                 glm::vec4& uvWindow);
    void BuildGroups(const std::vector<Item>& sorted, bool shadowPass);
    void CollectTerrain(const glm::mat4& viewProjection, LayerMask mask, const ShadowCasterCulling* casters,
                        TerrainCache& terrains);
    void Upload();
    void DrawGroups(size_t first, size_t last, RenderStats& stats);
    void DrawTerrain(RenderStats& stats);
    const std::shared_ptr<const Sprite>& SpriteForPath(const std::string& path);
    // The GPU copy of what a renderer draws: a built-in mesh, or its custom mesh (uploaded on first use).
    const GpuMesh& MeshOf(const MeshRenderer& renderer);
    void DropUnusedCustomMeshes();

    ShaderProgram meshProgram;
    ShaderProgram shadowProgram;
    SkinnedPass skinned;
    LitUniforms mu;
    GLint shadowViewProjection = -1;

    std::array<std::unique_ptr<GpuMesh>, PrimitiveMeshCount> meshes;
    std::array<std::unique_ptr<GpuMesh>, PrimitiveMeshCount> shadowCasterMeshes;
    struct CustomGpuMesh {
        std::weak_ptr<const CustomMesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<uint64_t, CustomGpuMesh> customMeshes;  // by serial
    int64_t lastSweepFrame = 0;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;

    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<Group> groups;
    std::vector<InstanceData> instances;
    std::vector<TerrainDraw> terrainDraws;
    std::vector<uint8_t> chunkVisible;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> spritesByPath;
};

}  // namespace engine::gl
