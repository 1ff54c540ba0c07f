// Shadow casters are kept only where their shadow can fall into a camera's
// view: the view volume extruded towards the light.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "RenderTestSupport.h"
#include "engine/core/Terrain.h"
#include "engine/render/CustomMesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowCasterCulling.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TerrainRenderer.h"

namespace {

// A camera at the origin looking along +z, and a sun high in front of it
// (travelling down and back towards the camera).
struct CasterRegion : ::testing::Test {
    engine::Engine e;
    engine::Camera* cam = nullptr;
    const glm::vec3 light = glm::normalize(glm::vec3(0.0f, -1.0f, -0.5f));

    void SetUp() override {
        engine::Node* n = e.world.CreateNode("Camera");
        cam = n->AddComponent<engine::Camera>();
        cam->farClipPlane = 200.0f;
    }
    engine::ShadowCasterCulling Region(float distance, std::initializer_list<engine::Camera*> views) {
        engine::ShadowFit fit = engine::FitShadow(*cam, light, distance, 1024);
        engine::ShadowCasterCulling region;
        region.Begin(fit);
        for (engine::Camera* c : views)
            region.AddView(c->ViewProjectionMatrix());
        region.Finish();
        return region;
    }
    static glm::mat4 UnitBoxAt(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
};

TEST_F(CasterRegion, KeepsCastersWhoseShadowCanBeSeen) {
    const engine::ShadowCasterCulling region = Region(60.0f, {cam});
    struct Case {
        const char* what;
        glm::vec3 at;
        bool kept;
    };
    const Case cases[] = {
        {"in view", {0, 0, 20}, true},
        // Out of view above, but its shadow falls back down into it.
        {"above the view, up the light's path", {0, 40, 40}, true},
        {"beside the view, shadow falls beside it too", {120, 0, 20}, false},
        {"behind the camera, shadow travels away", {0, 0, -30}, false},
        {"far beyond the view", {0, 0, 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(region.MayCast(engine::PrimitiveMesh::Box, UnitBoxAt(c.at)), c.kept);
    }
    // Before Finish nothing is known, so everything casts.
    engine::ShadowCasterCulling open;
    open.Begin(engine::FitShadow(*cam, light, 60.0f, 1024));
    EXPECT_TRUE(open.MayCast(engine::PrimitiveMesh::Box, UnitBoxAt({0, 0, -30})));
}

TEST_F(CasterRegion, EveryCameraReadingTheMapCounts) {
    // A second camera looking back, still inside the shadow map's box.
    engine::Node* n = e.world.CreateNode("Back");
    n->transform.SetPosition({0, 0, 10});
    n->transform.SetEulerAngles({0, 180, 0});
    auto* back = n->AddComponent<engine::Camera>();
    const glm::mat4 behind = UnitBoxAt({0, 0, -30});
    EXPECT_FALSE(Region(60.0f, {cam}).MayCast(engine::PrimitiveMesh::Box, behind));
    EXPECT_TRUE(Region(60.0f, {cam, back}).MayCast(engine::PrimitiveMesh::Box, behind));
}

// Flat ground seen from above; the sun slants so a caster out of view above
// the frame's right edge throws its shadow into the frame.
struct CulledShadows : rendertest::RenderFixture {
    engine::Camera* cam = nullptr;
    engine::Light* sun = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        engine::Node* t = engine.world.CreateNode("Ground");
        t->transform.SetPosition({-64, 0, -64});
        auto* terrain = t->AddComponent<engine::Terrain>();
        engine::HeightField flat;
        flat.samplesX = flat.samplesZ = 65;
        flat.cellSize = 2.0f;
        flat.heights.assign(65 * 65, 0.0f);
        terrain->SetField(flat);
        t->AddComponent<engine::TerrainRenderer>()->coloring.waterHeight = -10;
        engine::Node* s = engine.world.CreateNode("Sun");
        s->transform.SetEulerAngles({45, -90, 0});  // travels towards -x and down
        sun = s->AddComponent<engine::Light>();
        cam = AddCamera({0, 20, 0}, {0, 0, 0.01f}, {0, 0, 0, 1});
    }
    engine::MeshRenderer* Caster(glm::vec3 at, float size) {
        engine::Node* n = engine.world.CreateNode("Caster");
        n->transform.SetPosition(at);
        auto* mr = n->AddComponent<engine::MeshRenderer>();
        mr->size = glm::vec3(size);
        return mr;
    }
    int GreenAt(const engine::Image& image, glm::vec3 world) {
        glm::vec3 s = cam->WorldToScreenPoint(world);
        return rendertest::Pixel(image, static_cast<int>(s.x), static_cast<int>(s.y)).y;
    }
};

TEST_F(CulledShadows, ShadowsFromOutOfViewCastersStayAndUnseenOnesAreNotDrawn) {
    const glm::vec3 spot(8, 0, 0);  // in view, under the shadow of the caster up the light's path
    sun->shadows = false;
    const int lit = GreenAt(Frame(), spot);
    sun->shadows = true;
    // Up the light's path from the spot, above the camera: not in view itself.
    Caster(spot + glm::vec3(24, 24, 0), 6.0f);
    // Far off to the side, its shadow nowhere near the view.
    Caster({0, 2, -200}, 2.0f);
    engine::Image image = Frame();
    rendertest::Save(image, "culled-shadows");
    EXPECT_LT(GreenAt(image, spot), lit * 0.75f);
    EXPECT_EQ(renderer->LastFrameStats().shadowCasters, 1);
}

}  // namespace

namespace {

// A sphere a few shadow texels across casts with the coarse mesh, a large one with its full mesh,
// and both still darken the ground under them.
TEST_F(CulledShadows, SmallCastersUseTheCoarseMeshAndStillCast) {
    const glm::vec3 nearSpot(8, 0, 0);
    const glm::vec3 smallSpot(-6, 0, 4);
    sun->shadows = false;
    engine::Image unshadowed = Frame();
    const int litNear = GreenAt(unshadowed, nearSpot);
    const int litSmall = GreenAt(unshadowed, smallSpot);
    sun->shadows = true;
    Caster(nearSpot + glm::vec3(24, 24, 0), 6.0f)->mesh = engine::PrimitiveMesh::Sphere;
    Caster(smallSpot + glm::vec3(1.2f, 1.2f, 0), 0.9f)->mesh = engine::PrimitiveMesh::Sphere;
    engine::Image image = Frame();
    rendertest::Save(image, "coarse-casters");
    EXPECT_EQ(renderer->LastFrameStats().shadowCasters, 2);
    EXPECT_EQ(renderer->LastFrameStats().shadowCoarseCasters, 1);
    EXPECT_LT(GreenAt(image, nearSpot), litNear * 0.75f);
    EXPECT_LT(GreenAt(image, smallSpot), litSmall * 0.75f);
}

// A model's part a few texels across casts as the coarse sphere over its bounds, one as large as
// the first test's casts with its own triangles; both still darken the ground.
TEST_F(CulledShadows, SmallModelPartsCastAsCoarseSpheres) {
    const glm::vec3 nearSpot(8, 0, 0);
    const glm::vec3 smallSpot(-6, 0, 4);
    sun->shadows = false;
    engine::Image unshadowed = Frame();
    const int litSmall = GreenAt(unshadowed, smallSpot);
    const int litNear = GreenAt(unshadowed, nearSpot);
    sun->shadows = true;
    // A unit cube as a custom mesh: twelve triangles, more than the coarse sphere would need here.
    std::vector<engine::CustomMeshVertex> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({{(i & 1) - 0.5f, ((i >> 1) & 1) - 0.5f, ((i >> 2) & 1) - 0.5f}});
    const std::vector<uint32_t> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    auto cube = engine::CustomMesh::Make(corners, faces);
    Caster(smallSpot + glm::vec3(0.6f, 0.6f, 0), 0.45f)->customMesh = cube;
    Caster(nearSpot + glm::vec3(24, 24, 0), 6.0f)->customMesh = cube;
    engine::Image image = Frame();
    EXPECT_EQ(renderer->LastFrameStats().shadowCasters, 2);
    EXPECT_EQ(renderer->LastFrameStats().shadowCoarseCasters, 1);
    EXPECT_LT(GreenAt(image, smallSpot), litSmall * 0.75f);
    EXPECT_LT(GreenAt(image, nearSpot), litNear * 0.75f);
}

}  // namespace
