/*
 * Splits a frame into a costly one-time part and a bare replay. Build picks the camera and light,
 * compiles the programs, uploads the meshes, then culls and groups the live scene into a shadow
 * pass and a camera pass, each a set of draw lists plus the instance data they index. Frame walks
 * those lists, refills a shared instance buffer for each pass and counts what it issues. Build
 * must have succeeded before Frame is called, both need the GL context current, and the scene
 * should stay unchanged in between, because matrices, joint poses and culling results are frozen.
 */
#pragma once
// The driver's floor for a frame the engine draws: the same draws (the same
// meshes, shaders, instance data, shadow map, state and draw calls) worked out
// once from the live scene and then issued straight to GL every frame, with
// none of the engine's per-frame work (collecting, culling, sorting,
// grouping). Only scenes of untextured meshes, skinned meshes and terrain are replayed.
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/DistanceCull.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScenePass.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowCasterCulling.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkinnedPass.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/TerrainRenderer.h"

namespace bench {

// Owns its GL objects but borrows the scene: the camera is kept as a raw pointer and read again in
// every Frame, so it must outlive this object. Build appends to the passes and resets nothing, so
// it is called once per object.
class DirectSceneDraw {
public:
    // Works out the engine's draws for the scene as it stands; false when the
    // scene holds something this replay does not draw (textures, several
    // cameras or lights, terrain meshes of another kind). With only set, the
    // draws of that camera alone (the others may be there): into a target of
    // its own when it draws into a texture, with the shadow map only where the
    // camera shows shadows.
    bool Build(SDL_Window* targetWindow, glm::ivec2 screenSize, int shadowMapSize,
               engine::Camera* only = nullptr) {
        window = targetWindow;
        screen = screenSize;
        auto& registry = engine::RenderRegistry::Global();
        if ((!only && registry.cameras.Size() != 1) || registry.lights.Size() > 1) return false;
        camera = only ? only : registry.cameras.Items()[0].Get();
        engine::Light* light = registry.lights.Size() ? registry.lights.Items()[0].Get() : nullptr;
        engine::RenderSettings* settings = engine::RenderSettings::Current();
        // The handle may have expired, hence the null test. A camera that draws into a texture is
        // accepted only when the caller named it.
        if (!camera || (camera->targetTexture && !only)) return false;
        if (camera->targetTexture) {
            const glm::ivec2 size = camera->TargetSize();
            screen = size;
            // Renderbuffers are enough here, because the replay never samples the result: one
            // holds colour, the other the depth that the pass tests against.
            glGenFramebuffers(1, &target);
            glGenRenderbuffers(2, targetBuffers);
            glBindRenderbuffer(GL_RENDERBUFFER, targetBuffers[0]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
            glBindRenderbuffer(GL_RENDERBUFFER, targetBuffers[1]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      targetBuffers[0]);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetBuffers[1]);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        // A size of 0 fails the shadowMapSize > 0 test further down, so shadows stays false and
        // Frame skips the shadow pass.
        if (!camera->shadows) shadowMapSize = 0;

        // The mesh and skinned programs share one fragment shader, and so do the two shadow
        // programs; only the vertex stage differs. The chain stops at the first program that does
        // not build.
        if (!meshProgram.Build("direct mesh", engine::shaders::MeshVertex, engine::shaders::MeshFragment) ||
            !shadowProgram.Build("direct shadow", engine::shaders::ShadowVertex,
                                 engine::shaders::ShadowFragment) ||
            !skinnedProgram.Build("direct skinned", engine::shaders::SkinnedVertex,
                                  engine::shaders::MeshFragment) ||
            !skinnedShadowProgram.Build("direct skinned shadow", engine::shaders::SkinnedShadowVertex,
                                        engine::shaders::ShadowFragment))
            return false;
        UploadMeshes();
        glGenBuffers(1, &instanceBuffer);
        // The untextured meshes still go through a program with a uTexture sampler, so it gets a
        // white texel, 1 in every channel. At 1x1, level 0 is the whole mipmap chain, which makes
        // the texture complete under GL's default minifying filter.
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        const uint8_t texel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);

        // The light's ambient colour, when there is a light, replaces the one from the settings;
        // mid grey is left when there is neither.
        lighting.ambient = settings ? settings->ambientColor : glm::vec3(0.5f);
        if (light) {
            lighting.toLight = -light->Direction();
            lighting.lightColor = light->color * light->intensity;
            lighting.ambient = light->ambientColor;
        }
        // Fog needs both the settings and a camera that wants it; otherwise fog and fogColor keep
        // their zero defaults. Mode, start, end and density travel in one vec4, in that order.
        if (settings && camera->fog) {
            lighting.fog = {static_cast<float>(settings->fogMode), settings->fogStart, settings->fogEnd,
                            settings->fogDensity};
            lighting.fogColor = settings->fogColor;
        }
        const engine::QualitySettings& quality = engine::CurrentQualitySettings();
        // Has to come before the two Collect calls, which both ask cull.Keep. For an orthographic
        // camera cull stays in its default state.
        if (!camera->orthographic)
            cull.Begin(camera->GetTransform().Position(), settings, quality.drawDistanceScale,
                       glm::vec3(camera->backgroundColor));
        viewerCull = cull;
        // Create comes last in the test, so a depth map is made only when a shadow-casting light
        // and a size above 0 call for it. If it fails, the frame is built without shadows.
        if (light && light->shadows && shadowMapSize > 0 && shadowMap.Create(shadowMapSize)) {
            const float distance =
                (settings ? settings->shadowDistance : engine::RenderSettings::DefaultShadowDistance) *
                quality.shadowDistanceScale;
            engine::ShadowFit fit = engine::FitShadow(*camera, light->Direction(), distance, shadowMapSize);
            engine::ShadowCasterCulling casters;
            casters.Begin(fit);
            casters.AddView(camera->ProjectionMatrix() * camera->ViewMatrix());
            casters.Finish();
            shadows = true;
            shadowPass.viewProjection = fit.viewProjection;
            // One texel as a fraction of the map, and a normal offset of one and a half texels in
            // world units. A map of 2048 gives 1 / 2048, about 0.00049; texels 0.04 wide give an
            // offset of 0.06.
            lighting.shadowTexel = 1.0f / static_cast<float>(shadowMapSize);
            lighting.shadowNormalOffset = fit.texelWorldSize * 1.5f;
            // Must be set before CollectShadow, because Group uses it to decide which casters get
            // the coarse mesh.
            texelWorldSize = fit.texelWorldSize;
            CollectShadow(casters);
        }
        // The scene can still be refused after all the uploads, since textured materials are only
        // noticed while collecting.
        if (!CollectCamera()) return false;
        return true;
    }

    ~DirectSceneDraw() {
        // Needs the GL context that Build used to be current. Names that were never generated are
        // still 0 and are skipped, so an object whose Build returned early can be destroyed too.
        if (target) glDeleteFramebuffers(1, &target);
        if (targetBuffers[0]) glDeleteRenderbuffers(2, targetBuffers);
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (white) glDeleteTextures(1, &white);
        for (auto& [mesh, gpu] : skinnedMeshes) {
            glDeleteBuffers(1, &gpu.vbo);
            glDeleteBuffers(1, &gpu.ibo);
            glDeleteVertexArrays(1, &gpu.vao);
        }
    }

    // One frame: shadow map, the camera, present, and wait for the GPU; with present false the
    // draws alone, for a caller that draws more into the frame.
    void Frame(bool present = true) {
        // The counts cover one frame, not the whole run, which makes them comparable with the
        // engine's last frame.
        stats = {};
        if (shadows) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.Framebuffer());
            glViewport(0, 0, shadowMap.Size(), shadowMap.Size());
            // glClear obeys both the scissor box and the depth mask, so both are set first; with
            // either left over from other drawing, some or all of the old depths would survive.
            glDisable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            Upload(shadowPass);
            shadowProgram.Use();
            glUniformMatrix4fv(shadowProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                               &shadowPass.viewProjection[0][0]);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_BLEND);
            // With culling off, both sides of a surface write depth, so a single-sided mesh casts
            // a shadow whichever way it faces. The polygon offset pushes the stored depths away
            // from the light, by 2 times the slope plus 4 smallest depth steps, which counters
            // surfaces shadowing themselves.
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(2.0f, 4.0f);
            Issue(shadowPass.opaque);
            Issue(shadowPass.terrain);
            if (!shadowPass.skinned.empty()) {
                // Uniform values belong to a program, so the matrix has to be sent again for this
                // one.
                skinnedShadowProgram.Use();
                glUniformMatrix4fv(skinnedShadowProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                                   &shadowPass.viewProjection[0][0]);
                IssueSkinned(shadowPass.skinned, skinnedShadowProgram.Uniform("uJoints"), -1, -1);
            }
            // Left on, the offset would shift the camera pass's depths as well.
            glDisable(GL_POLYGON_OFFSET_FILL);
            glEnable(GL_CULL_FACE);
        }
        // target 0 is GL's default framebuffer, the window. The viewport must be set again because
        // the shadow pass left it at the map's size.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, screen.x, screen.y);
        const glm::vec4& bg = camera->backgroundColor;
        glClearColor(bg.x, bg.y, bg.z, bg.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Replaces the shadow pass's instances in the shared buffer, so all shadow draws must have
        // been issued by now.
        Upload(cameraPass);
        meshProgram.Use();
        SetMeshUniforms();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        Issue(cameraPass.opaque);
        Issue(cameraPass.terrain);
        if (!cameraPass.skinned.empty()) {
            // SetMeshUniforms has already bound the white texture and the shadow map. Texture
            // bindings belong to the context, not to a program, so only the uniforms have to be
            // sent here.
            skinnedProgram.Use();
            SetLightingUniforms(skinnedProgram);
            IssueSkinned(cameraPass.skinned, skinnedProgram.Uniform("uJoints"),
                         skinnedProgram.Uniform("uColor"), skinnedProgram.Uniform("uFlags"));
            // The transparent draws need the mesh program again; its uniforms kept their values
            // while it was not in use.
            meshProgram.Use();
        }
        if (!cameraPass.transparent.empty()) {
            glEnable(GL_BLEND);
            // Colour blends by source alpha, while the alpha channel adds up coverage: alpha 0.5
            // over an opaque 1 gives 0.5 + 1 * 0.5 = 1. With the source alpha factor there too it
            // would be 0.25 + 0.5 = 0.75, and the target would lose opacity.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are tested against the opaque depths but write none of their
            // own, so one does not cut away another.
            glDepthMask(GL_FALSE);
            Issue(cameraPass.transparent);
            // Must be on again before the next frame, whose depth clear obeys the mask.
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glBindVertexArray(0);
        if (!present) return;
        SDL_GL_SwapWindow(window);
        // Without this wait a benchmark iteration could end while the GPU still has the frame's
        // work queued.
        glFinish();
    }

    // What the last Frame drew, to check it against the engine's own count.
    const engine::RenderStats& Stats() const { return stats; }

private:
    // One instanced draw call: a range of the mesh's index buffer, repeated for instanceCount
    // entries of the pass's instances from firstInstance on. The mesh is owned by a unique_ptr in
    // one of the members below, so its address stays fixed while the maps grow.
    struct Draw {
        const engine::gl::GpuMesh* mesh;
        uint32_t firstInstance;
        uint32_t instanceCount;
        size_t firstIndex;
        size_t indexCount;
    };
    // Drawn by itself, not instanced, because its joint matrices go in as uniforms. joints holds
    // the pose found by Build, so an animated figure stands still during the replay.
    struct SkinnedDraw {
        GLuint vao;
        GLsizei indexCount;
        std::vector<glm::mat4> joints;
        glm::vec4 color;
        glm::vec2 flags;
    };
    // The three Draw lists index the same instances vector, so it may only be appended to: sorting
    // it or inserting into it would shift the firstInstance of draws already made.
    struct Pass {
        glm::mat4 viewProjection{1.0f};
        std::vector<engine::gl::InstanceData> instances;
        std::vector<Draw> opaque, terrain, transparent;
        std::vector<SkinnedDraw> skinned;
    };
    // A vao of 0 means not uploaded yet, which is what AddSkinned tests.
    struct GpuSkinned {
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    // Worked out once in Build, then sent to both lit programs in each frame that uses them.
    struct Lighting {
        glm::vec3 toLight{0, 1, 0};
        glm::vec3 lightColor{0.0f};
        glm::vec3 ambient{0.5f};
        glm::vec3 fogColor{0.0f};
        glm::vec4 fog{0.0f};
        float shadowTexel = 0.0f;
        float shadowNormalOffset = 0.0f;
    };

    void UploadMeshes() {
        static const std::array<engine::gl::VertexAttribute, 3> attributes = {{
            {engine::gl::PositionAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(engine::MeshVertex, position)},
            {engine::gl::NormalAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(engine::MeshVertex, normal)},
            {engine::gl::UvAttribute, 2, GL_FLOAT, GL_FALSE, offsetof(engine::MeshVertex, uv)},
        }};
        auto upload = [&](const engine::MeshData& data) {
            auto mesh = std::make_unique<engine::gl::GpuMesh>();
            // Built-in meshes have 16-bit indices, while custom meshes and terrain are uploaded
            // with 32-bit ones.
            mesh->Upload(data.vertices.data(), data.vertices.size() * sizeof(engine::MeshVertex),
                         sizeof(engine::MeshVertex), attributes, data.indices.data(), data.indices.size(),
                         GL_UNSIGNED_SHORT);
            return mesh;
        };
        // Every built-in shape is uploaded in both forms up front, in the slot given by its enum
        // value, so MeshFor can index the arrays with a plain cast.
        for (int i = 0; i < engine::PrimitiveMeshCount; ++i) {
            auto kind = static_cast<engine::PrimitiveMesh>(i);
            meshes[i] = upload(engine::BuildPrimitiveMesh(kind));
            coarseMeshes[i] = upload(engine::BuildShadowCasterMesh(kind));
        }
    }

    // What the engine draws for a renderer: its built-in mesh (coarse in the shadow map when small)
    // or its custom mesh, uploaded here once.
    const engine::gl::GpuMesh& MeshFor(const engine::MeshRenderer& r, bool coarse) {
        if (coarse) return *coarseMeshes[static_cast<size_t>(engine::gl::CoarseShadowMesh(r))];
        if (!r.customMesh) return *meshes[static_cast<size_t>(r.mesh)];
        // Keyed by the mesh's address, so renderers that share a custom mesh get the same GpuMesh
        // and Group can merge them into one draw. The lookup adds an empty entry on the first
        // request, which is filled below.
        auto& gpu = customMeshes[r.customMesh.get()];
        if (!gpu) {
            static const std::array<engine::gl::VertexAttribute, 3> attributes = {{
                {engine::gl::PositionAttribute, 3, GL_FLOAT, GL_FALSE,
                 offsetof(engine::CustomMeshVertex, position)},
                {engine::gl::NormalAttribute, 3, GL_FLOAT, GL_FALSE,
                 offsetof(engine::CustomMeshVertex, normal)},
                {engine::gl::VertexColorAttribute, 4, GL_FLOAT, GL_FALSE,
                 offsetof(engine::CustomMeshVertex, color)},
            }};
            const engine::CustomMesh& m = *r.customMesh;
            gpu = std::make_unique<engine::gl::GpuMesh>();
            gpu->Upload(m.Vertices().data(), m.Vertices().size() * sizeof(engine::CustomMeshVertex),
                        sizeof(engine::CustomMeshVertex), attributes, m.Indices().data(), m.Indices().size(),
                        GL_UNSIGNED_INT);
        }
        return *gpu;
    }

    const engine::gl::GpuMesh* TerrainMesh(engine::TerrainRenderer& t) {
        engine::Terrain* terrain = t.GetTerrain();
        if (!terrain) return nullptr;
        // Kept after the first request, since the shadow and camera passes both ask. The chunk
        // list is stored along with the mesh, so terrainChunks may only be read once this method
        // has returned one.
        if (terrainMesh) return terrainMesh.get();
        engine::TerrainMeshData data =
            engine::BuildTerrainMesh(terrain->Field(), t.coloring, t.GetTransform().Position().y);
        // Colours are stored as bytes and normalised by GL, so 255 reaches the shader as 1.0.
        static const std::array<engine::gl::VertexAttribute, 3> attributes = {{
            {engine::gl::PositionAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(engine::TerrainVertex, position)},
            {engine::gl::NormalAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(engine::TerrainVertex, normal)},
            {engine::gl::VertexColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE,
             offsetof(engine::TerrainVertex, color)},
        }};
        terrainMesh = std::make_unique<engine::gl::GpuMesh>();
        terrainMesh->Upload(data.vertices.data(), data.vertices.size() * sizeof(engine::TerrainVertex),
                            sizeof(engine::TerrainVertex), attributes, data.indices.data(),
                            data.indices.size(), GL_UNSIGNED_INT);
        terrainChunks = std::move(data.chunks);
        return terrainMesh.get();
    }

    static engine::gl::InstanceData Instance(const glm::mat4& model, const glm::vec4& color, bool lit,
                                             bool receive) {
        // The vector after the colour carries switches as floats: x is 1 when lit, y is 1 when the
        // surface receives shadows.
        return {model, color, glm::vec4(lit ? 1.0f : 0.0f, receive ? 1.0f : 0.0f, 0, 0),
                glm::vec4(0, 0, 1, 1)};
    }

    // Opaque renderers by mesh, in the engine's order (mesh key, then enabling order).
    void Group(Pass& pass, std::vector<Draw>& draws, std::vector<engine::MeshRenderer*>& list, bool shadow) {
        // Only shadow draws can be coarse. The sort and the loop below use the same test, so each
        // renderer is sorted by the mesh it is really drawn with and equal meshes end up side by
        // side.
        auto coarse = [&](const engine::MeshRenderer* r) {
            return shadow &&
                   engine::gl::DrawsCoarseShadow(*r, texelWorldSize, viewerCull.DistanceTo(r->WorldBounds()));
        };
        std::stable_sort(
            list.begin(), list.end(), [&](const engine::MeshRenderer* a, const engine::MeshRenderer* b) {
                return engine::gl::MeshSortKey(*a, coarse(a)) < engine::gl::MeshSortKey(*b, coarse(b));
            });
        // A new draw starts whenever the mesh changes, with a count of 0 that each renderer raises
        // by one. For the sorted meshes A, A, B on an empty pass this gives A from instance 0 with
        // 2 instances and B from instance 2 with 1.
        const engine::gl::GpuMesh* previous = nullptr;
        for (const engine::MeshRenderer* r : list) {
            const bool c = coarse(r);
            const engine::gl::GpuMesh& mesh = MeshFor(*r, c);
            if (&mesh != previous) {
                draws.push_back(
                    {&mesh, static_cast<uint32_t>(pass.instances.size()), 0, 0, mesh.IndexCount()});
                previous = &mesh;
            }
            ++draws.back().instanceCount;
            const engine::Material& m = r->material;
            pass.instances.push_back(Instance(c ? engine::gl::CoarseShadowModel(*r) : r->ModelMatrix(),
                                              m.color, m.lit, m.receiveShadows));
        }
    }

    // Adds the chunks that pass the visible test, which is given a chunk's local bounds and the
    // terrain's matrix. A terrain needs just one instance entry, because its chunks share one
    // transform.
    template <class ChunkTest>
    void CollectTerrain(Pass& pass, bool shadowPass, ChunkTest visible) {
        for (const auto& h : engine::RenderRegistry::Global().terrains.Items()) {
            engine::TerrainRenderer* t = h.Get();
            if (!t || (shadowPass && !t->castShadows)) continue;
            const engine::gl::GpuMesh* mesh = TerrainMesh(*t);
            if (!mesh) continue;
            const glm::mat4& model = t->GetTransform().LocalToWorld();
            // The index is taken before its entry exists. The entry is pushed after the loop, and
            // only if a chunk was used, so nothing else may append to instances in between.
            const auto instance = static_cast<uint32_t>(pass.instances.size());
            bool used = false;
            for (size_t c = 0; c < terrainChunks.size(); ++c) {
                if (!visible(terrainChunks[c].localBounds, model)) continue;
                const engine::TerrainChunk& chunk = terrainChunks[c];
                // Chunks that follow each other directly in the index buffer are merged. With
                // chunks of 600 indices at 0, 600, 1200 and 1800, and the third one hidden, the
                // draws cover 0 to 1199 and 1800 to 2399: two calls instead of three.
                if (!pass.terrain.empty() &&
                    pass.terrain.back().firstIndex + pass.terrain.back().indexCount == chunk.firstIndex) {
                    pass.terrain.back().indexCount += chunk.indexCount;
                } else {
                    pass.terrain.push_back({mesh, instance, 1, chunk.firstIndex, chunk.indexCount});
                }
                used = true;
            }
            if (used) pass.instances.push_back(Instance(model, glm::vec4(1.0f), true, t->receiveShadows));
        }
    }

    void CollectShadow(const engine::ShadowCasterCulling& casters) {
        // This is the light's frustum, not the camera's, because an object outside the camera's
        // view can still throw a shadow into it.
        const engine::Frustum frustum(shadowPass.viewProjection);
        std::vector<engine::MeshRenderer*> list;
        for (const auto& h : engine::RenderRegistry::Global().meshes.Items()) {
            engine::MeshRenderer* r = h.Get();
            // Transparent meshes are left out of the shadow map whatever their castShadows says.
            if (!r || !r->material.castShadows || r->material.transparent) continue;
            if (!frustum.Intersects(r->WorldBounds()) ||
                !casters.MayCast(r->LocalBounds(), r->ModelMatrix()) ||
                !cull.Keep(r->WorldBounds(), engine::DistanceCull::KindOf(r->GetNode())))
                continue;
            list.push_back(r);
        }
        Group(shadowPass, shadowPass.opaque, list, true);
        CollectTerrain(shadowPass, true, [&](const engine::Bounds& local, const glm::mat4& model) {
            return frustum.Intersects(local.Transformed(model)) && casters.MayCast(local, model);
        });
        // Reused for each renderer: the level call works on it and AddSkinned reads it, so the two
        // must stay together. An expired handle gives level -1, and a negative level means no
        // draw.
        std::vector<glm::mat4> world;
        for (const auto& h : engine::SkinnedRenderers().Items()) {
            engine::SkinnedMeshRenderer* r = h.Get();
            const int level =
                r ? engine::gl::SkinnedShadowLevel(*r, frustum, casters, viewerCull, world) : -1;
            if (level >= 0) AddSkinned(shadowPass, *r, static_cast<size_t>(level), world);
        }
    }

    // The skinned draw of a renderer at a level, its joints posed as they stand now.
    void AddSkinned(Pass& pass, const engine::SkinnedMeshRenderer& r, size_t level,
                    const std::vector<glm::mat4>& world) {
        // Each level is a mesh of its own, so uploads are keyed by the level's mesh, and figures
        // that share it share one vertex array.
        const engine::SkinnedMesh& mesh = *r.levels[level];
        GpuSkinned& gpu = skinnedMeshes[&mesh];
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
            // The vertex array records the attribute pointers with their buffer, and also the
            // index buffer binding. It is therefore bound before both and released afterwards, so
            // that a later index buffer binding does not change it.
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            using V = engine::SkinnedMeshVertex;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(V)),
                         mesh.Vertices().data(), GL_STATIC_DRAW);
            const std::pair<GLuint, size_t> attributes[] = {
                {engine::gl::PositionAttribute, offsetof(V, position)},
                {engine::gl::NormalAttribute, offsetof(V, normal)},
                {engine::gl::VertexColorAttribute, offsetof(V, color)},
                {engine::gl::JointsAttribute, offsetof(V, joints)},
                {engine::gl::WeightsAttribute, offsetof(V, weights)},
            };
            for (const auto& [location, offset] : attributes) {
                // Position and normal have 3 floats; colour, joints and weights have 4. The joint
                // numbers are floats as well, like the rest of the vertex.
                const GLint size =
                    location == engine::gl::PositionAttribute || location == engine::gl::NormalAttribute ? 3
                                                                                                         : 4;
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(V),
                                      reinterpret_cast<const void*>(offset));
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                         mesh.Indices().data(), GL_STATIC_DRAW);
            glBindVertexArray(0);
        }
        SkinnedDraw d{gpu.vao,
                      static_cast<GLsizei>(mesh.Indices().size()),
                      {},
                      r.material.color,
                      glm::vec2(r.material.lit ? 1.0f : 0.0f, r.material.receiveShadows ? 1.0f : 0.0f)};
        engine::JointMatrices(mesh, world, d.joints);
        pass.skinned.push_back(std::move(d));
    }

    bool CollectCamera() {
        cameraPass.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        const glm::mat4 view = camera->ViewMatrix();
        const engine::Frustum frustum(cameraPass.viewProjection);
        const engine::LayerMask mask = camera->cullingMask;
        std::vector<engine::MeshRenderer*> opaque;
        std::vector<engine::MeshRenderer*> transparent;
        for (const auto& h : engine::RenderRegistry::Global().meshes.Items()) {
            engine::MeshRenderer* r = h.Get();
            // A renderer on a layer the camera does not show is skipped before the texture test,
            // so its texture does not matter. One on a visible layer refuses the scene even when
            // it is outside the frustum.
            if (!r || (mask & engine::Layers::Bit(engine::DistanceCull::KindOf(r->GetNode()))) == 0) continue;
            if (r->material.texture || !r->material.texturePath.empty()) return false;
            if (!frustum.Intersects(r->WorldBounds()) ||
                !cull.Keep(r->WorldBounds(), engine::DistanceCull::KindOf(r->GetNode())))
                continue;
            (r->material.transparent ? transparent : opaque).push_back(r);
        }
        Group(cameraPass, cameraPass.opaque, opaque, false);
        CollectTerrain(cameraPass, false, [&](const engine::Bounds& local, const glm::mat4& model) {
            return frustum.Intersects(local.Transformed(model));
        });
        std::vector<glm::mat4> world;
        // The call needs somewhere to count, but the replay's figures come from what Frame issues,
        // so these are dropped.
        engine::RenderStats ignored;
        const glm::vec3 eye = camera->GetTransform().Position();
        for (const auto& h : engine::SkinnedRenderers().Items()) {
            engine::SkinnedMeshRenderer* r = h.Get();
            const int level =
                r ? engine::gl::SkinnedViewLevel(*r, frustum, eye, mask, cull, world, ignored) : -1;
            if (level >= 0) AddSkinned(cameraPass, *r, static_cast<size_t>(level), world);
        }
        // Far to near, one draw each unless equal neighbours share a mesh.
        std::stable_sort(transparent.begin(), transparent.end(), [&](const auto* a, const auto* b) {
            return (view * glm::vec4(a->WorldBounds().Center(), 1)).z >
                   (view * glm::vec4(b->WorldBounds().Center(), 1)).z;
        });
        for (size_t i = 0; i < transparent.size(); ++i) {
            const engine::MeshRenderer& r = *transparent[i];
            const auto& mesh = MeshFor(r, false);
            // Only neighbours are merged, because the list's order must be kept: meshes A, A, B
            // make two draws, A, B, A make three.
            if (i == 0 || &MeshFor(*transparent[i - 1], false) != &mesh) {
                // These instances follow the opaque and terrain ones in the same buffer: after 40
                // opaque instances and 1 terrain, the first transparent draw starts at 41.
                cameraPass.transparent.push_back(
                    {&mesh, static_cast<uint32_t>(cameraPass.instances.size()), 0, 0, mesh.IndexCount()});
            }
            ++cameraPass.transparent.back().instanceCount;
            const engine::Material& m = r.material;
            cameraPass.instances.push_back(Instance(r.ModelMatrix(), m.color, m.lit, m.receiveShadows));
        }
        return true;
    }

    void Upload(const Pass& pass) {
        // The buffer then keeps its old contents, which is fine, as a pass without instances has
        // no instanced draw to read them.
        if (pass.instances.empty()) return;
        const size_t bytes = pass.instances.size() * sizeof(engine::gl::InstanceData);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // As the engine does: a fresh store per pass, so no draw waits on the last.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), pass.instances.data());
    }

    // The skinned program's light, fog and shadow uniforms, as the mesh program's.
    void SetLightingUniforms(const engine::gl::ShaderProgram& p) {
        // glUniform calls act on the program in use, so p must be current. The uniforms are the
        // same set that SetMeshUniforms sends; one added to the shared fragment shader has to be
        // set in both methods.
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, &cameraPass.viewProjection[0][0]);
        glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, &shadowPass.viewProjection[0][0]);
        glUniform1f(p.Uniform("uShadowNormalOffset"), lighting.shadowNormalOffset);
        glUniform3fv(p.Uniform("uToLight"), 1, &lighting.toLight.x);
        glUniform3fv(p.Uniform("uLightColor"), 1, &lighting.lightColor.x);
        glUniform3fv(p.Uniform("uAmbient"), 1, &lighting.ambient.x);
        const glm::vec3 eye = camera->GetTransform().Position();
        glUniform3fv(p.Uniform("uCameraPosition"), 1, &eye.x);
        glUniform3fv(p.Uniform("uFogColor"), 1, &lighting.fogColor.x);
        glUniform4fv(p.Uniform("uFog"), 1, &lighting.fog.x);
        glUniform1f(p.Uniform("uShadowsOn"), shadows ? 1.0f : 0.0f);
        glUniform1f(p.Uniform("uShadowTexel"), lighting.shadowTexel);
        glUniform1i(p.Uniform("uTexture"), 0);
        glUniform1i(p.Uniform("uShadowMap"), 1);
    }

    void IssueSkinned(const std::vector<SkinnedDraw>& draws, GLint joints, GLint color, GLint flags) {
        for (const SkinnedDraw& d : draws) {
            // Takes the address of the first matrix, so joints must not be empty. The whole pose
            // goes over as one uniform array.
            glUniformMatrix4fv(joints, static_cast<GLsizei>(d.joints.size()), GL_FALSE, &d.joints[0][0][0]);
            // The shadow pass hands in -1 for colour and flags, which skips both calls.
            if (color >= 0) glUniform4fv(color, 1, &d.color.x);
            if (flags >= 0) glUniform2f(flags, d.flags.x, d.flags.y);
            glBindVertexArray(d.vao);
            glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            ++stats.instances;
            stats.triangles += d.indexCount / 3;
        }
        glBindVertexArray(0);
    }

    void SetMeshUniforms() {
        const GLuint p = meshProgram.Id();
        auto at = [&](const char* name) { return glGetUniformLocation(p, name); };
        // Looked up on the first frame only, so later frames do not pay for searching by name. The
        // list fills u by position, so its order must stay that of the struct's fields.
        if (!uniformsFound) {
            u = {at("uViewProjection"), at("uShadowMatrix"), at("uShadowNormalOffset"),
                 at("uTexture"),        at("uShadowMap"),    at("uToLight"),
                 at("uLightColor"),     at("uAmbient"),      at("uCameraPosition"),
                 at("uFogColor"),       at("uFog"),          at("uShadowsOn"),
                 at("uShadowTexel")};
            uniformsFound = true;
        }
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, 1);
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &cameraPass.viewProjection[0][0]);
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, &shadowPass.viewProjection[0][0]);
        glUniform1f(u.shadowNormalOffset, lighting.shadowNormalOffset);
        glUniform3fv(u.toLight, 1, &lighting.toLight.x);
        glUniform3fv(u.lightColor, 1, &lighting.lightColor.x);
        glUniform3fv(u.ambient, 1, &lighting.ambient.x);
        const glm::vec3 eye = camera->GetTransform().Position();
        glUniform3fv(u.cameraPosition, 1, &eye.x);
        glUniform3fv(u.fogColor, 1, &lighting.fogColor.x);
        glUniform4fv(u.fog, 1, &lighting.fog.x);
        glUniform1f(u.shadowsOn, shadows ? 1.0f : 0.0f);
        glUniform1f(u.shadowTexel, lighting.shadowTexel);
        // The units match the sampler values sent above: 1 for the shadow map, 0 for the white
        // texture. Without shadows unit 1 is emptied and uShadowsOn is 0. Unit 0 is left active.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap.DepthTexture() : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white);
    }

    void Issue(const std::vector<Draw>& draws) {
        for (const Draw& d : draws) {
            d.mesh->Bind();
            d.mesh->BindInstances(instanceBuffer, d.firstInstance);
            d.mesh->DrawRangeInstanced(d.firstIndex, d.indexCount, static_cast<GLsizei>(d.instanceCount));
            ++stats.drawCalls;
            stats.instances += static_cast<int>(d.instanceCount);
            // A mesh of 36 indices drawn 10 times counts as one draw call, 10 instances and 36 / 3
            // * 10 = 120 triangles.
            stats.triangles += static_cast<long>(d.indexCount / 3) * d.instanceCount;
        }
    }

    SDL_Window* window = nullptr;
    glm::ivec2 screen{0};
    GLuint target = 0;  // the screen, or a framebuffer standing in for the camera's texture
    GLuint targetBuffers[2] = {0, 0};
    engine::Camera* camera = nullptr;
    engine::gl::ShaderProgram meshProgram;
    engine::gl::ShaderProgram shadowProgram;
    engine::gl::ShaderProgram skinnedProgram;
    engine::gl::ShaderProgram skinnedShadowProgram;
    // Holds bare GL names, which is why the destructor has to walk it.
    std::map<const engine::SkinnedMesh*, GpuSkinned> skinnedMeshes;
    struct {
        GLint viewProjection, shadowMatrix, shadowNormalOffset, texture, shadowMap, toLight, lightColor,
            ambient, cameraPosition, fogColor, fog, shadowsOn, shadowTexel;
    } u{};
    bool uniformsFound = false;
    std::array<std::unique_ptr<engine::gl::GpuMesh>, engine::PrimitiveMeshCount> meshes;
    std::array<std::unique_ptr<engine::gl::GpuMesh>, engine::PrimitiveMeshCount> coarseMeshes;
    std::map<const engine::CustomMesh*, std::unique_ptr<engine::gl::GpuMesh>> customMeshes;
    // World size of one shadow map texel. It stays 0 without shadows, when Group does not read it.
    float texelWorldSize = 0.0f;
    engine::DistanceCull cull;        // this camera's
    engine::DistanceCull viewerCull;  // the main camera's, which decides the casters
    std::unique_ptr<engine::gl::GpuMesh> terrainMesh;
    std::vector<engine::TerrainChunk> terrainChunks;
    engine::gl::ShadowMap shadowMap;
    GLuint instanceBuffer = 0;
    GLuint white = 0;
    // Set only once the depth map exists; it turns on both the shadow pass in Frame and uShadowsOn
    // in the lit programs.
    bool shadows = false;
    Lighting lighting;
    Pass shadowPass;
    Pass cameraPass;
    engine::RenderStats stats;
};

}  // namespace bench
