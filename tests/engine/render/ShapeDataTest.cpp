// Geometry made on the CPU: built-in meshes, terrain meshes and colouring,
// shadow fitting, and reading render settings from scene data.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/TerrainRenderer.h"

namespace {

using engine::PrimitiveMesh;

// A face whose winding disagrees with its normal disappears under back-face culling.
TEST(PrimitiveMeshes, FitTheUnitCubeAndWindOutwards) {
    // Casting the index works because the kinds are numbered from 0 without gaps up to
    // PrimitiveMeshCount, so a kind added below that count is tested here without touching the
    // loop.
    for (int i = 0; i < engine::PrimitiveMeshCount; ++i) {
        auto kind = static_cast<PrimitiveMesh>(i);
        SCOPED_TRACE(std::string(engine::PrimitiveMeshName(kind)));
        engine::MeshData m = engine::BuildPrimitiveMesh(kind);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (const auto& v : m.vertices) {
            // Subtracting 0.5 and clamping at 0 leaves only the part of a vertex that sticks out
            // of the cube: x = 0.6 gives a length of 0.1 and fails, while a vertex inside gives 0.
            EXPECT_LE(glm::length(glm::max(glm::abs(v.position) - 0.5f, 0.0f)), 1e-5f);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        // The plane has no thickness; the other kinds must fill the full height of 1, so that a
        // renderer's size can be read as the real height.
        EXPECT_NEAR(m.boundsMax.y - m.boundsMin.y, kind == PrimitiveMesh::Plane ? 0 : 1, 1e-5f);
        int wrong = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& c = m.vertices[m.indices[t + 2]];
            // The order of the three indices decides which way this cross product points, so
            // swapping two of them flips it against the stored normals. The sum of the three
            // normals stands for the face, because on a curved mesh each corner's normal leans a
            // little differently.
            glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has no direction: its dot product would be about 0 and the
            // test below would count it as wrong.
            if (glm::length(n) < 1e-7f) continue;  // collapsed at a pole
            if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PrimitiveMeshes, QuadFacesACameraLookingAlongZAndPlaneFacesUp) {
    // A camera looking along +z sees faces whose normals point back at it, along -z.
    EXPECT_EQ(engine::BuildPrimitiveMesh(PrimitiveMesh::Quad).vertices[0].normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(engine::BuildPrimitiveMesh(PrimitiveMesh::Plane).vertices[0].normal, glm::vec3(0, 1, 0));
}

// A square field that rises along x only, stored row by row with x running fastest. With 71
// samples, a cell of 2 and a slope of 0.1, the last sample of each row is 70 * 2 * 0.1 = 14 high.
engine::HeightField Ramp(int samples, float cell, float slope) {
    engine::HeightField f;
    f.samplesX = f.samplesZ = samples;
    f.cellSize = cell;
    for (int j = 0; j < samples; ++j) {
        for (int i = 0; i < samples; ++i)
            f.heights.push_back(i * cell * slope);
    }
    return f;
}

TEST(TerrainMeshes, ChunksCoverEveryCellOnceAndBoundTheirVertices) {
    // 70 cells per side: two full chunks and a partial one.
    engine::HeightField f = Ramp(71, 2.0f, 0.1f);
    engine::TerrainMeshData m = engine::BuildTerrainMesh(f, {}, 0.0f);
    // Two full chunks and a partial one per side make 3 * 3 = 9. Each cell gives two triangles,
    // hence six indices per cell below.
    ASSERT_EQ(m.chunks.size(), 9u);
    EXPECT_EQ(m.indices.size(), 70u * 70u * 6u);
    uint32_t next = 0;
    for (const auto& c : m.chunks) {
        // Each chunk must start where the one before it ended. Together with the final check that
        // the running total equals the index count, this rules out gaps and overlaps between the
        // chunks' index ranges.
        EXPECT_EQ(c.firstIndex, next);
        next += c.indexCount;
        for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k) {
            glm::vec3 p = m.vertices[m.indices[k]].position;
            // The bounds are checked through the indices a chunk draws, not through the vertex
            // array, so this holds even if chunks share vertices. The small margin absorbs
            // rounding.
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, c.localBounds.min - 1e-4f)) &&
                        glm::all(glm::lessThanEqual(p, c.localBounds.max + 1e-4f)));
        }
    }
    EXPECT_EQ(next, m.indices.size());
    // Upward winding, as the renderer culls back faces.
    const auto& a = m.vertices[m.indices[0]].position;
    const auto& b = m.vertices[m.indices[1]].position;
    const auto& c = m.vertices[m.indices[2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
}

TEST(TerrainMeshes, ColourFollowsHeightAndSlope) {
    engine::TerrainColoring k;
    // With water at 10, a height of 10.5 is half a unit above the surface and 30 is well clear of
    // it, so the cases stay away from the transition between sand and grass.
    k.waterHeight = 10.0f;
    const glm::vec3 flat(0, 1, 0);
    const glm::vec3 steep = glm::normalize(glm::vec3(1, 1, 0));  // 45 degrees, past the 35 degree rock slope
    struct Case {
        float height;
        glm::vec3 normal;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {10.5f, flat, k.sandColor},   // just above the water
        {30.0f, flat, k.grassColor},  // high and flat
        {30.0f, steep, k.rockColor},  // high and steep
        {10.5f, steep, k.rockColor},  // steep beats sand
    };
    for (const Case& c : cases) {
        glm::vec3 got = engine::TerrainColorAt(c.height, c.normal, k);
        // The tolerance is a distance in RGB, so a small blend towards a neighbouring colour still
        // passes.
        EXPECT_LT(glm::length(got - c.expected), 0.02f) << c.height;
    }
}

TEST(ShadowFitting, CoversTheViewUpToTheShadowDistance) {
    engine::Engine e;
    engine::Node* n = e.world.CreateNode("Camera");
    // Placed far from the origin and turned on two axes, so a fit that only works for a camera at
    // the origin or aligned with the axes would fail.
    n->transform.SetPosition({500, 20, 480});
    n->transform.SetEulerAngles({25, 40, 0});
    auto* cam = n->AddComponent<engine::Camera>();
    const float distance = 60.0f;
    glm::vec3 light = glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
    engine::ShadowFit fit = engine::FitShadow(*cam, light, distance, 1024);
    // Points on the view axis and at the corners of the far slice land inside the map.
    for (float d : {cam->nearClipPlane, 20.0f, distance - 0.5f}) {
        // The four viewport points are the centre and three corners. They are tried at each depth,
        // the last being 59.5, just inside the distance of 60 so that rounding at the exact limit
        // plays no part.
        for (glm::vec2 v : {glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0, 1)}) {
            glm::vec4 clip = fit.viewProjection * glm::vec4(cam->ViewportToWorldPoint({v, d}), 1.0f);
            // The coordinates are compared without dividing by w, so the fit's projection has to
            // leave w at 1, as an orthographic one does.
            EXPECT_LE(std::abs(clip.x), 1.0f);
            EXPECT_LE(std::abs(clip.y), 1.0f);
            EXPECT_LE(std::abs(clip.z), 1.0f);
        }
    }
    // A caster up the light's path still lands in the depth range.
    glm::vec3 above = cam->ViewportToWorldPoint({0.5f, 0.5f, 20.0f}) - light * 100.0f;
    // The light vector is the direction of travel, so subtracting it goes up towards the sun. Only
    // the lower limit matters here: a caster that fell below -1 would be clipped out of the map
    // and lose its shadow.
    EXPECT_GE((fit.viewProjection * glm::vec4(above, 1.0f)).z, -1.0f);

    // Moving the camera a little moves the map by whole texels only, so edges stay put.
    glm::vec3 probe(510, 0, 500);
    // The same fixed world point goes through both fits, so the difference between the two results
    // comes from the map's movement alone.
    glm::vec4 before = fit.viewProjection * glm::vec4(probe, 1.0f);
    n->transform.SetPosition({500.013f, 20, 480.021f});
    engine::ShadowFit moved = engine::FitShadow(*cam, light, distance, 1024);
    glm::vec4 after = moved.viewProjection * glm::vec4(probe, 1.0f);
    // Clip space is 2 wide and the map has 1024 texels across, so half the difference times 1024
    // gives texels: a shift of 2/1024 is exactly one. A result such as 0.4 would mean shadow edges
    // crawl as the camera moves.
    float texelsX = (after.x - before.x) * 0.5f * 1024.0f;
    EXPECT_NEAR(texelsX, std::round(texelsX), 1e-2f);
}

TEST(SceneData, RenderComponentsReadTheirSettings) {
    engine::Engine e;
    nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Root",
        "children": [
            {"name": "MiniCam", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 40,
                "clearFlags": "DepthOnly", "cullingMask": ["Ground", "Enemy"],
                "targetTexture": {"name": "SceneDataMap", "size": [64, 32]}}]},
            {"name": "Rock", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "size": [2, 1, 2],
                "material": {"color": [0.5, 0.5, 0.5, 1], "lit": false, "castShadows": false}}]},
            {"name": "Env", "components": [{"type": "RenderSettings", "fogMode": "Exponential", "fogDensity": 0.02},
                                           {"type": "Terrain"},
                                           {"type": "TerrainRenderer", "coloring": {"waterHeight": 4}}]}
        ]})");
    // Settings left out of the JSON keep the component's defaults, which the receiveShadows check
    // below relies on.
    engine::Node* root = engine::InstantiateJson(e.world, e.resources, node, "test", nullptr);
    ASSERT_NE(root, nullptr);
    auto* cam = root->Find("MiniCam")->GetComponent<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 40.0f);
    EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::DepthOnly);
    EXPECT_EQ(cam->cullingMask, engine::Layers::Mask({"Ground", "Enemy"}));
    ASSERT_NE(cam->targetTexture, nullptr);
    // The scene data gives the texture a name, and looking up that name must return the same
    // object, so that other users of the name see what this camera draws.
    EXPECT_EQ(cam->targetTexture, engine::RenderTexture::Named("SceneDataMap"));
    EXPECT_EQ(cam->targetTexture->Width(), 64);
    auto* rock = root->Find("Rock")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(rock->mesh, PrimitiveMesh::Sphere);
    EXPECT_EQ(rock->size, glm::vec3(2, 1, 2));
    EXPECT_FALSE(rock->material.lit);
    EXPECT_FALSE(rock->material.castShadows);
    EXPECT_TRUE(rock->material.receiveShadows);
    auto* env = root->Find("Env")->GetComponent<engine::RenderSettings>();
    EXPECT_EQ(env->fogMode, engine::FogMode::Exponential);
    EXPECT_EQ(root->Find("Env")->GetComponent<engine::TerrainRenderer>()->coloring.waterHeight, 4.0f);
    // Named textures are reached through a static lookup and not through this engine, so the entry
    // is released by name here instead of being left for later tests in the same process.
    engine::RenderTexture::ReleaseNamed("SceneDataMap");
}

}  // namespace
