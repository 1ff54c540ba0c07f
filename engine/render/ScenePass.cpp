/*
 * Draws the scene's meshes and terrain with instancing, once per camera and once for the shadow
 * map. Each pass culls the registered renderers, sorts the rest by a packed key so that equal
 * meshes lie together, turns the runs into groups, uploads all instance data at once and then
 * draws. The item, group and instance lists and the instance buffer are shared by both passes and
 * refilled by each, so one pass must finish before another begins. The caller binds and clears the
 * framebuffer first; skinned meshes are handed to their own drawer in between.
 */
#include "engine/render/ScenePass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Layers.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/Transform.h"
#include "engine/image/SpriteLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/DistanceCull.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlCheck.h"
#include "engine/render/LitUniforms.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowCasterCulling.h"
#include "engine/render/TerrainRenderer.h"

namespace engine::gl {
namespace {

// Layout of an opaque sort key: registry index in the low 24 bits, mesh key in the next 8, GL
// texture name in the 32 above. Texture 5, mesh key 2, index 7 gives (5 << 32) | (2 << 24) | 7. An
// index past 24 bits wraps, which only affects the order among equals.
constexpr uint64_t SerialBits = 24;
constexpr uint64_t MeshBits = 8;

// Tests the node's own layer, as terrain needs; meshes go by DistanceCull::KindOf instead.
bool Visible(const Node& node, LayerMask mask) {
    return (mask & Layers::Bit(NodeLayer(node))) != 0;
}

// The shader flags travel as floats in one vector: x is lit, y receives shadows, z and w are spare
// zeros.
InstanceData Instance(const glm::mat4& model, const glm::vec4& color, bool lit, bool receiveShadows,
                      const glm::vec4& uvWindow) {
    return {model, color, glm::vec4(lit ? 1.0f : 0.0f, receiveShadows ? 1.0f : 0.0f, 0.0f, 0.0f), uvWindow};
}

}  // namespace

// Needs the context to be current; Renderer's destructor sees to that by resetting the pass before
// deleting the context.
ScenePass::~ScenePass() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
}

// Builds every program even after one failed and returns false if any did. The draw methods test
// the program they need, so a broken one makes its pass return early.
bool ScenePass::Init() {
    bool ok = meshProgram.Build("mesh", shaders::MeshVertex, shaders::MeshFragment);
    ok &= shadowProgram.Build("shadow", shaders::ShadowVertex, shaders::ShadowFragment);
    ok &= skinned.Init();
    if (meshProgram.Valid()) {
        mu = LitUniforms::Locate(meshProgram);
    }
    if (shadowProgram.Valid()) shadowViewProjection = shadowProgram.Uniform("uViewProjection");

    static const std::array<VertexAttribute, 3> attributes = {{
        {PositionAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, position)},
        {NormalAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, normal)},
        {UvAttribute, 2, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, uv)},
    }};
    // The built-in meshes use 16-bit indices; custom meshes, uploaded in MeshOf, use 32-bit ones.
    auto upload = [&](const MeshData& data) {
        auto mesh = std::make_unique<GpuMesh>();
        mesh->Upload(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), sizeof(MeshVertex),
                     attributes, data.indices.data(), data.indices.size(), GL_UNSIGNED_SHORT);
        return mesh;
    };
    // Both arrays are indexed by the enum value, which MeshOf and DrawShadowCasters rely on.
    for (int i = 0; i < PrimitiveMeshCount; ++i) {
        auto kind = static_cast<PrimitiveMesh>(i);
        meshes[i] = upload(BuildPrimitiveMesh(kind));
        shadowCasterMeshes[i] = upload(BuildShadowCasterMesh(kind));
    }
    glGenBuffers(1, &instanceBuffer);
    // Meshes without vertex colours read this constant.
    glVertexAttrib4f(VertexColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    SW_GL_CHECK("ScenePass::Init");
    return ok;
}

// Compares the longest side of the world bounds with the size of a shadow texel. With texels of
// 0.1, a built-in under 1.2 goes coarse and a custom mesh under 0.6 does. A custom mesh 1.0 across
// does so only when the eye is more than 8.0 away, and one of 2.4 or more keeps its full mesh.
bool DrawsCoarseShadow(const MeshRenderer& r, float texelWorldSize, float eyeDistance) {
    constexpr float CoarseBelowTexels = 12.0f;
    // A sphere for a model's part is a rougher stand-in than a built-in's own coarse mesh: only
    // parts half as large (legs, heads, tails of animals) take it, or, farther than this many times
    // their size from the eye, parts up to twice as large (bodies).
    constexpr float CustomCoarseBelowTexels = 6.0f;
    constexpr float FarCustomBelowTexels = 24.0f;
    constexpr float FarSizes = 8.0f;
    const glm::vec3 size = r.WorldBounds().max - r.WorldBounds().min;
    const float across = std::max({size.x, size.y, size.z});
    if (!r.customMesh) return across < CoarseBelowTexels * texelWorldSize;
    if (across < CustomCoarseBelowTexels * texelWorldSize) return true;
    return eyeDistance > FarSizes * across && across < FarCustomBelowTexels * texelWorldSize;
}

// The result indexes shadowCasterMeshes, not meshes, so a built-in keeps its kind but gets its
// coarse version.
PrimitiveMesh CoarseShadowMesh(const MeshRenderer& r) {
    return r.customMesh ? PrimitiveMesh::Sphere : r.mesh;
}

// Local bounds from (0, 0, 0) to (2, 4, 2) put the sphere at (1, 2, 1) and stretch it by (2, 4, 2)
// before the model matrix applies. The lower limit of 1e-4 keeps a flat mesh from giving a matrix
// that squashes an axis to nothing.
glm::mat4 CoarseShadowModel(const MeshRenderer& r) {
    if (!r.customMesh) return r.ModelMatrix();
    const Bounds& local = r.LocalBounds();
    // The unit sphere spans the unit cube: moved to the bounds' middle and stretched over them.
    return glm::scale(glm::translate(r.ModelMatrix(), local.Center()),
                      glm::max(local.max - local.min, 1e-4f));
}

uint64_t MeshSortKey(const MeshRenderer& r, bool coarse) {
    // Only neighbours in the sort need equal keys for equal meshes: two custom meshes that share a
    // key just split their groups.
    constexpr uint64_t Keys = 1u << MeshBits;
    // With N built-in meshes the 256 keys fall into three separate ranges: 0 to N-1 for full
    // built-ins, N to 255-N for custom meshes, and 256-N to 255 for coarse ones. Changing MeshBits
    // or adding built-ins must leave room for the middle range, since the modulo needs a divisor
    // above zero.
    if (coarse) return Keys - 1 - static_cast<uint64_t>(CoarseShadowMesh(r));
    if (!r.customMesh) return static_cast<uint64_t>(r.mesh);
    return PrimitiveMeshCount + r.customMesh->Serial() % (Keys - 2 * PrimitiveMeshCount);
}

// Uploads a custom mesh the first time it is drawn and reuses it by serial afterwards. The GpuMesh
// sits behind a unique_ptr, so the pointers kept in items and groups hold even when the map grows.
const GpuMesh& ScenePass::MeshOf(const MeshRenderer& r) {
    if (!r.customMesh) return *meshes[static_cast<size_t>(r.mesh)];
    CustomGpuMesh& entry = customMeshes[r.customMesh->Serial()];
    if (!entry.gpu) {
        // Custom vertices carry a colour where the built-in ones carry texture coordinates.
        static const std::array<VertexAttribute, 3> attributes = {{
            {PositionAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(CustomMeshVertex, position)},
            {NormalAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(CustomMeshVertex, normal)},
            {VertexColorAttribute, 4, GL_FLOAT, GL_FALSE, offsetof(CustomMeshVertex, color)},
        }};
        const CustomMesh& m = *r.customMesh;
        // Does not keep the mesh alive; DropUnusedCustomMeshes frees the GPU copy once this has
        // expired.
        entry.source = r.customMesh;
        entry.gpu = std::make_unique<GpuMesh>();
        entry.gpu->Upload(m.Vertices().data(), m.Vertices().size() * sizeof(CustomMeshVertex),
                          sizeof(CustomMeshVertex), attributes, m.Indices().data(), m.Indices().size(),
                          GL_UNSIGNED_INT);
    }
    return *entry.gpu;
}

// Must not run between collecting items and drawing them, because items and groups point at the
// meshes it deletes.
void ScenePass::DropUnusedCustomMeshes() {
    for (auto it = customMeshes.begin(); it != customMeshes.end();) {
        it = it->second.source.expired() ? customMeshes.erase(it) : std::next(it);
    }
}

const std::shared_ptr<const Sprite>& ScenePass::SpriteForPath(const std::string& path) {
    auto it = spritesByPath.find(path);
    // A failed load is kept as nullptr, so it is logged once and not retried every frame.
    if (it == spritesByPath.end()) it = spritesByPath.emplace(path, LoadSprite(path)).first;
    return it->second;
}

// A sprite set on the material wins over its path. With neither, or after a failed load, the white
// texture and the full window are used.
void ScenePass::Resolve(MeshRenderer& r, TextureCache& textures, int64_t frame, GLuint& texture,
                        glm::vec4& uvWindow) {
    const std::shared_ptr<const Sprite>* sprite = &r.material.texture;
    if (!*sprite && !r.material.texturePath.empty()) sprite = &SpriteForPath(r.material.texturePath);
    if (!*sprite) {
        texture = textures.White();
        uvWindow = {0.0f, 0.0f, 1.0f, 1.0f};
        return;
    }
    // The frame number goes along because the cache is pruned by it in Renderer::Render.
    texture = textures.ForImage((*sprite)->image, frame);
    glm::vec4 w = (*sprite)->Uv();
    // Turns two corners into a corner and a size: (0.25, 0.5, 0.5, 1.0) becomes (0.25, 0.5, 0.25,
    // 0.5).
    uvWindow = {w.x, w.y, w.z - w.x, w.w - w.y};
}

// Appends one instance per item and one group per run of equal mesh and texture. Meshes A, A, B
// give a group of 2 from instance 0 and a group of 1 from instance 2, counted from where the list
// began. It compares the meshes themselves, so a shared sort key cannot merge different ones.
void ScenePass::BuildGroups(const std::vector<Item>& sorted, bool shadowPass) {
    // Never merge into a group of an earlier list (opaque and transparent draw with different state).
    const size_t firstGroup = groups.size();
    for (const Item& item : sorted) {
        MeshRenderer& r = *item.renderer;
        const Material& m = r.material;
        // Depth needs no colour texture, so casters with different textures can share a draw.
        GLuint texture = shadowPass ? 0 : item.texture;
        const GpuMesh* mesh = item.mesh;
        if (groups.size() == firstGroup || groups.back().mesh != mesh || groups.back().texture != texture) {
            groups.push_back({mesh, texture, static_cast<uint32_t>(instances.size()), 0});
        }
        ++groups.back().count;
        const glm::mat4& model = item.coarse ? CoarseShadowModel(r) : r.ModelMatrix();
        instances.push_back(Instance(model, m.color, m.lit, m.receiveShadows, item.uvWindow));
    }
}

// Serves both passes: null casters means a camera, otherwise terrain must cast and its chunks must
// pass the caster test as well. It only records draws, so it has to run before Upload.
void ScenePass::CollectTerrain(const glm::mat4& viewProjection, LayerMask mask,
                               const ShadowCasterCulling* casters, TerrainCache& terrains) {
    const bool shadowPass = casters != nullptr;
    Frustum frustum(viewProjection);
    for (const auto& h : RenderRegistry::Global().terrains.Items()) {
        TerrainRenderer* t = h.Get();
        if (!t || !Visible(t->GetNode(), mask)) continue;
        if (shadowPass && !t->castShadows) continue;
        const GpuTerrain* gpu = terrains.Acquire(*t);
        if (!gpu) continue;
        const glm::mat4& model = t->GetTransform().LocalToWorld();
        // The index the instance will get if at least one chunk is visible. Nothing else is
        // appended in between, and without a visible chunk no draw refers to it.
        uint32_t instance = static_cast<uint32_t>(instances.size());
        bool used = false;
        // Runs of visible chunks are contiguous in the index buffer: one draw per run.
        for (uint32_t c = 0; c < gpu->chunks.size(); ++c) {
            const Bounds& local = gpu->chunks[c].localBounds;
            if (!frustum.Intersects(local.Transformed(model))) continue;
            if (casters && !casters->MayCast(local, model)) continue;
            // Visible chunks 0, 1 and 3 become two draws, 0 with count 2 and 3 with count 1. The
            // terrain is compared as well, so a new one does not extend the previous one's run.
            if (!terrainDraws.empty() && terrainDraws.back().terrain == gpu &&
                terrainDraws.back().firstChunk + terrainDraws.back().chunkCount == c) {
                ++terrainDraws.back().chunkCount;
            } else {
                terrainDraws.push_back({gpu, instance, c, 1});
            }
            used = true;
        }
        if (used)
            instances.push_back(Instance(model, glm::vec4(1.0f), true, t->receiveShadows, {0, 0, 1, 1}));
    }
}

// Sends the instances of the whole pass in one go, so every list must be complete by now. Capacity
// at least doubles when it grows: needing 1100 bytes with 1000 gives 2000, needing 5000 gives
// 5000.
void ScenePass::Upload() {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    size_t bytes = instances.size() * sizeof(InstanceData);
    // Re-specifying the store each pass lets the driver hand out fresh memory
    // instead of waiting for the previous pass's draws.
    if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Draws groups from first up to but not including last. Texture 0, as in the shadow pass, binds
// nothing.
void ScenePass::DrawGroups(size_t first, size_t last, RenderStats& stats) {
    GLuint bound = 0;
    for (size_t g = first; g < last; ++g) {
        const Group& group = groups[g];
        const GpuMesh& mesh = *group.mesh;
        if (group.texture && group.texture != bound) {
            glActiveTexture(GL_TEXTURE0 + ColorTextureUnit);
            glBindTexture(GL_TEXTURE_2D, group.texture);
            bound = group.texture;
        }
        mesh.Bind();
        // GL ES 3.0 has no base instance for draws, so the instance attributes are pointed at the
        // group's first entry instead.
        mesh.BindInstances(instanceBuffer, group.firstInstance);
        mesh.DrawInstanced(static_cast<GLsizei>(group.count));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(group.count);
        // A mesh of 36 indices drawn 10 times counts 120 triangles.
        stats.triangles += static_cast<long>(mesh.IndexCount() / 3) * group.count;
    }
}

void ScenePass::DrawTerrain(RenderStats& stats) {
    for (const TerrainDraw& d : terrainDraws) {
        const auto& chunks = d.terrain->chunks;
        // A run goes from its first chunk's first index to its last chunk's end. With 300 indices
        // per chunk, chunks 2 to 4 start at 600 and cover 1200 + 300 - 600 = 900 indices, or 300
        // triangles.
        size_t firstIndex = chunks[d.firstChunk].firstIndex;
        const TerrainChunk& last = chunks[d.firstChunk + d.chunkCount - 1];
        size_t count = last.firstIndex + last.indexCount - firstIndex;
        d.terrain->mesh.Bind();
        d.terrain->mesh.BindInstances(instanceBuffer, d.instance);
        d.terrain->mesh.DrawRangeInstanced(firstIndex, count, 1);
        ++stats.drawCalls;
        stats.triangles += static_cast<long>(count / 3);
    }
}

// Expects the target, viewport and clearing to be done by Renderer::RenderCamera. Opaque meshes,
// terrain and skinned meshes come first and transparent ones last, since those blend with what is
// already there.
void ScenePass::DrawCamera(const Camera& camera, const FrameLighting& lighting, const DistanceCull& cull,
                           TextureCache& textures, TerrainCache& terrains, int64_t frame,
                           RenderStats& stats) {
    if (!meshProgram.Valid()) return;
    // GPU copies of custom meshes nobody draws any more go now and then, not every frame.
    if (frame - lastSweepFrame >= 300) {
        // Comes before any item is collected, since it may delete meshes that items would point
        // at.
        DropUnusedCustomMeshes();
        skinned.DropUnused();
        lastSweepFrame = frame;
    }
    opaque.clear();
    transparent.clear();
    groups.clear();
    instances.clear();
    terrainDraws.clear();

    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * view;
    const Frustum frustum(viewProjection);
    const LayerMask mask = camera.cullingMask;
    const auto& all = RenderRegistry::Global().meshes.Items();
    for (size_t i = 0; i < all.size(); ++i) {
        MeshRenderer* r = all[i].Get();
        if (!r) continue;
        // A model's parts sit on the default layer under the node that places them: they are of
        // their owner's kind, for the camera's mask as for the distance cull (a map that leaves
        // animals out must not draw their legs).
        const int kind = DistanceCull::KindOf(r->GetNode());
        if ((mask & Layers::Bit(kind)) == 0) continue;
        // The view test comes first, so distanceCulled counts only renderers that were in view,
        // and meshes that fail either test are not uploaded.
        if (!frustum.Intersects(r->WorldBounds())) {
            ++stats.culled;
            continue;
        }
        if (!cull.Keep(r->WorldBounds(), kind)) {
            ++stats.distanceCulled;
            continue;
        }
        Item item{0, 0.0f, r, &MeshOf(*r), false, 0, {}};
        Resolve(*r, textures, frame, item.texture, item.uvWindow);
        if (r->material.transparent) {
            item.depth = (view * glm::vec4(r->WorldBounds().Center(), 1.0f)).z;
            // The registry index settles equal depths, so overlapping surfaces keep their order
            // from frame to frame.
            item.key = i;
            transparent.push_back(item);
        } else {
            item.key = (static_cast<uint64_t>(item.texture) << (SerialBits + MeshBits)) |
                       (MeshSortKey(*r, false) << SerialBits) | (i & ((1u << SerialBits) - 1));
            opaque.push_back(item);
        }
    }
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        // Farthest first, as blending needs: in left-handed view space z grows away from the eye,
        // so depth 20 is drawn before 5.
        return a.depth != b.depth ? a.depth > b.depth : a.key < b.key;
    });

    BuildGroups(opaque, false);
    // Splits the group list: below this index opaque, from here on transparent. CollectTerrain
    // adds instances but no groups, so it may run in between.
    const size_t opaqueGroups = groups.size();
    CollectTerrain(viewProjection, mask, nullptr, terrains);
    BuildGroups(transparent, false);
    Upload();

    meshProgram.Use();
    const glm::vec3 eye = camera.GetTransform().Position();
    mu.Set(viewProjection, eye, lighting);
    glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
    // Without shadows the unit is emptied, so no earlier map stays bound to it.
    glBindTexture(GL_TEXTURE_2D, lighting.shadows ? lighting.shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0 + ColorTextureUnit);
    glBindTexture(GL_TEXTURE_2D, textures.White());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawGroups(0, opaqueGroups, stats);
    glActiveTexture(GL_TEXTURE0 + ColorTextureUnit);
    // The last opaque group may have left its own texture on this unit, and DrawTerrain binds
    // none.
    glBindTexture(GL_TEXTURE_2D, textures.White());
    DrawTerrain(stats);
    skinned.DrawCamera(viewProjection, eye, mask, cull, lighting, stats);
    // The skinned drawer may have switched programs. Uniforms belong to the program, so the values
    // set above still hold.
    meshProgram.Use();

    if (opaqueGroups < groups.size()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up properly in a transparent target:
        // alpha 0.5 over 0 stores 0.5, where the colour factors would store 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but do not hide each other. Writing
        // is turned on again afterwards, as a depth clear obeys this mask.
        glDepthMask(GL_FALSE);
        DrawGroups(opaqueGroups, groups.size(), stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Keeps later index buffer bindings from changing the last mesh's vertex array.
    glBindVertexArray(0);
    SW_GL_CHECK("ScenePass::DrawCamera");
}

// Renderer::PrepareLighting binds and clears the map first. Camera layer masks play no part here:
// the map is shared, so a caster is chosen by its material, the light's view, the caster test and
// the viewer's distance cull.
void ScenePass::DrawShadowCasters(const glm::mat4& lightViewProjection, const ShadowCasterCulling& casters,
                                  const DistanceCull& cull, float texelWorldSize, TerrainCache& terrains,
                                  RenderStats& stats) {
    if (!shadowProgram.Valid()) return;
    opaque.clear();
    groups.clear();
    instances.clear();
    terrainDraws.clear();

    const Frustum frustum(lightViewProjection);
    const auto& all = RenderRegistry::Global().meshes.Items();
    for (size_t i = 0; i < all.size(); ++i) {
        MeshRenderer* r = all[i].Get();
        if (!r || !r->material.castShadows || r->material.transparent) continue;
        if (!frustum.Intersects(r->WorldBounds()) || !casters.MayCast(r->LocalBounds(), r->ModelMatrix()) ||
            !cull.Keep(r->WorldBounds(), DistanceCull::KindOf(r->GetNode())))
            continue;
        const bool coarse = DrawsCoarseShadow(*r, texelWorldSize, cull.DistanceTo(r->WorldBounds()));
        const GpuMesh* mesh =
            coarse ? shadowCasterMeshes[static_cast<size_t>(CoarseShadowMesh(*r))].get() : &MeshOf(*r);
        if (coarse) ++stats.shadowCoarseCasters;
        // The key has no texture part, so casters are grouped by mesh alone. Full and coarse forms
        // of a built-in have different keys.
        Item item{(MeshSortKey(*r, coarse) << SerialBits) | (i & ((1u << SerialBits) - 1)),
                  0.0f,
                  r,
                  mesh,
                  coarse,
                  0,
                  {}};
        opaque.push_back(item);
    }
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    BuildGroups(opaque, true);
    CollectTerrain(lightViewProjection, Layers::All, &casters, terrains);
    Upload();

    shadowProgram.Use();
    glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces: planes and quads cast too, and the offset below keeps lit faces clean.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Moves stored depths away from the light, by twice the polygon's depth slope plus four of the
    // smallest depth steps, so a surface does not shade itself.
    glPolygonOffset(2.0f, 4.0f);
    const int drawsBefore = stats.drawCalls;
    const int instancesBefore = stats.instances;
    const long trianglesBefore = stats.triangles;
    DrawGroups(0, groups.size(), stats);
    // Taken before terrain and skinned meshes, so it counts only what DrawGroups drew; the draw
    // and triangle shares below include all three.
    stats.shadowCasters += stats.instances - instancesBefore;
    DrawTerrain(stats);
    skinned.DrawShadowCasters(lightViewProjection, casters, cull, stats);
    stats.shadowDrawCalls += stats.drawCalls - drawsBefore;
    stats.shadowTriangles += stats.triangles - trianglesBefore;
    // DrawCamera does not reset the offset itself, so left on it would shift the depths of the
    // camera passes.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    SW_GL_CHECK("ScenePass::DrawShadowCasters");
}

}  // namespace engine::gl
