// What keeps a big scene within a phone's budget: far objects left out, coarser levels of detail
// with distance, the quality level's shadows, and a bounded number of frames queued in the driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "RenderTestSupport.h"
#include "engine/core/Terrain.h"
#include "engine/render/CustomMesh.h"
#include "engine/render/DistanceCull.h"
#include "engine/render/FrameFence.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScenePass.h"
#include "engine/render/TerrainRenderer.h"

namespace {

// Every test leaves the process at the default level.
struct QualityGuard {
    // A destructor also runs when a failed ASSERT leaves a test body early, so the level is put
    // back on that path too. The level is global to the process: a leftover Low would change what
    // later tests in the same binary see.
    ~QualityGuard() { engine::SetQuality(engine::DefaultQualityLevel); }
};

// A cube with edge length size. BoxAt({0, 0, 310}, 2) spans z 309 to 311, so from the origin its
// nearest point is 309 away, not 310.
engine::Bounds BoxAt(glm::vec3 centre, float size) {
    return {centre - glm::vec3(size * 0.5f), centre + glm::vec3(size * 0.5f)};
}

TEST(DistanceCulling, DropsWhatIsTooFarForItsKindFogOrSize) {
    engine::Engine e;
    auto* settings = e.world.CreateNode("Sky")->AddComponent<engine::RenderSettings>();
    settings->fogMode = engine::FogMode::Linear;
    settings->fogColor = {0.6f, 0.7f, 0.8f};
    settings->fogStart = 200;
    settings->fogEnd = 1000;
    const int enemy = engine::Layers::NameToLayer("Enemy");
    // Indexed by layer number. The default layer gets no distance here, so the cases on it are
    // decided by fog and size alone.
    settings->layerCullDistances[static_cast<size_t>(enemy)] = 300;
    const glm::vec3 sky(0.6f, 0.7f, 0.8f);
    struct Case {
        const char* what;
        engine::Bounds bounds;
        int layer;
        glm::vec3 background;
        float scale;
        bool kept;
    };
    // The eye is at the origin. With a reach of 300, the animal whose nearest point is 309 goes
    // and the object starting at 290 stays. A scale of 0.6 shortens the reach to 300 * 0.6 = 180,
    // so a box starting at 199 goes. The hill starts at 1060, past the fog's end at 1000, where it
    // has the fog's colour and vanishes only against a background of that same colour. At 400,
    // inside the fog, size decides: an edge of 1 goes and an edge of 6 stays.
    const Case cases[] = {
        {"an animal near", BoxAt({0, 0, 50}, 2), enemy, sky, 1.0f, true},
        {"an animal past its kind's distance", BoxAt({0, 0, 310}, 2), enemy, sky, 1.0f, false},
        // Distances are to the nearest point: a long object reaching into range stays.
        {"a long object reaching into range", {{-1, -1, 290}, {1, 1, 900}}, enemy, sky, 1.0f, true},
        {"a lower quality's shorter reach", BoxAt({0, 0, 200}, 2), enemy, sky, 0.6f, false},
        {"a hill past the fog's end", BoxAt({0, 0, 1100}, 80), engine::Layers::Default, sky, 1.0f, false},
        // Against another background the fogged object still hides what is behind it.
        {"past the fog's end, another background",
         BoxAt({0, 0, 1100}, 80),
         engine::Layers::Default,
         {0, 0, 0},
         1.0f,
         true},
        {"a pebble in the fog", BoxAt({0, 0, 400}, 1), engine::Layers::Default, sky, 1.0f, false},
        {"a pebble before the fog", BoxAt({0, 0, 150}, 0.5f), engine::Layers::Default, sky, 1.0f, true},
        {"a boulder in the fog", BoxAt({0, 0, 400}, 6), engine::Layers::Default, sky, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so nothing that Begin set for one case can reach the next.
        engine::DistanceCull cull;
        cull.Begin({0, 0, 0}, settings, c.scale, c.background);
        EXPECT_EQ(cull.Keep(c.bounds, c.layer), c.kept);
    }
    // Without a call to Begin there is no eye and there are no settings, and everything is kept:
    // this box is far beyond the 300 its layer was given above.
    engine::DistanceCull unset;
    EXPECT_TRUE(unset.Keep(BoxAt({0, 0, 5000}, 1), enemy));
}

// Only the wolf is given a layer. The leg's answer has to come from two levels up the tree, while
// a node without such an owner counts as its own default layer.
TEST(DistanceCulling, AModelsPartsCountAsTheKindOfTheirOwner) {
    engine::Engine e;
    engine::Node* animal = e.world.CreateNode("Wolf");
    animal->SetLayer(engine::Layers::NameToLayer("Enemy"));
    engine::Node* model = e.world.CreateNode("WolfModel", animal);
    engine::Node* leg = e.world.CreateNode("Leg", model);
    EXPECT_EQ(engine::DistanceCull::KindOf(*leg), engine::Layers::NameToLayer("Enemy"));
    EXPECT_EQ(engine::DistanceCull::KindOf(*e.world.CreateNode("Loose")), engine::Layers::Default);
}

// A map camera that leaves animals out must leave out their models' parts, which sit on the
// default layer under the animal.
struct KindRender : rendertest::RenderFixture {};

// The leg is a cube of edge 4 around the origin, seen from 10 units away, so it covers the middle
// of the frame. It is unlit red on a blue background, which lets the red channel alone tell
// whether it was drawn.
TEST_F(KindRender, ACamerasMaskSeesAModelsPartsAsTheirOwnersKind) {
    engine::Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    engine::Node* animal = engine.world.CreateNode("Wolf");
    animal->SetLayer(engine::Layers::NameToLayer("Enemy"));
    engine::Node* part = engine.world.CreateNode("Leg", engine.world.CreateNode("WolfModel", animal));
    auto* leg = part->AddComponent<engine::MeshRenderer>();
    leg->size = glm::vec3(4.0f);
    leg->material.color = {1, 0, 0, 1};
    leg->material.lit = false;
    EXPECT_GT(rendertest::Pixel(Frame(), 80, 45).x, 200) << "seen by a camera of every layer";
    // The mask holds the leg's own layer, Default, but not its owner's, Enemy. A test of the
    // node's own layer would still draw the leg.
    cam->cullingMask = engine::Layers::Mask({"Default", "Ground"});
    EXPECT_LT(rendertest::Pixel(Frame(), 80, 45).x, 20) << "left out with its owner's layer";
    EXPECT_EQ(renderer->LastFrameStats().instances, 0);
}

// There are two separate reasons to cast coarse: few texels across in the shadow map, or a small
// size compared with the distance to the eye. The second needs a known distance, and -1 means it
// is unknown.
TEST(CoarseCasters, AModelsPartCastsCoarseWhenSmallInTheMapOrFarForItsSize) {
    engine::Engine e;
    // The corners reach from -0.5 to 0.5 on each axis, so the bounds are a unit cube and the
    // renderer's size is the edge length in world units.
    auto cube = engine::CustomMesh::Make(
        {{{-0.5f, -0.5f, -0.5f}}, {{0.5f, -0.5f, -0.5f}}, {{0.0f, 0.5f, 0.5f}}}, {0, 1, 2});
    auto part = [&](float size) {
        auto* r = e.world.CreateNode("Part")->AddComponent<engine::MeshRenderer>();
        r->customMesh = cube;
        r->size = glm::vec3(size);
        return r;
    };
    constexpr float texel = 0.25f;  // world units per shadow texel
    struct Case {
        const char* what;
        float size;
        float eyeDistance;
        bool coarse;
    };
    // At 0.25 units per texel the leg is 4 texels wide and the body 12. The leg is coarse even at
    // distance 5. The body depends on size over distance: 3 / 10 = 0.3 stays fine, 3 / 30 = 0.1
    // turns coarse. The forest tile is farthest away, but 125 / 400 is about 0.31, so it stays
    // fine.
    const Case cases[] = {
        {"a leg, anywhere", 1.0f, 5.0f, true},
        {"a body near the eye", 3.0f, 10.0f, false},
        {"a body far for its size", 3.0f, 30.0f, true},
        {"a body, distance unknown", 3.0f, -1.0f, false},
        {"a tile of forest far off", 125.0f, 400.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::gl::DrawsCoarseShadow(*part(c.size), texel, c.eyeDistance), c.coarse) << c.what;
}

// The distances rise, and each one reached adds a level, so two distances separate three levels.
// The level held so far is an input because the answer near a boundary depends on the side the
// object comes from; -1 is passed when there is none.
TEST(LevelsOfDetail, LevelsBeginAtTheirDistancesAndComeBackWithAMargin) {
    const std::vector<float> at = {100, 300};
    struct Case {
        float distance;
        int current;
        int level;
    };
    // Going out, a boundary counts as soon as it is reached: 99 gives level 0 and 100 gives level
    // 1. Coming back, 98 still holds level 1 and 90 lets it go; at the second boundary 290 holds
    // and 280 lets go. Without this gap an object hovering around 100 would switch meshes again
    // and again.
    const Case cases[] = {
        {0, -1, 0},
        {99, 0, 0},
        {100, 0, 1},
        {299, 1, 1},
        {300, 1, 2},
        {5000, -1, 2},
        // On the way back a level holds until the object is well inside the boundary.
        {98, 1, 1},
        {90, 1, 0},
        {290, 2, 2},
        {280, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::LodGroup::LevelFor(at, c.distance, c.current), c.level)
            << c.distance << " from level " << c.current;
}

// A model's parts "Tile", "Tile_Lod1", "Tile_Lod2" under a LodGroup, and a part without levels.
struct LodScene : ::testing::Test {
    // Declared before the engine and therefore destroyed after it: the level changes back only
    // when the engine is gone.
    QualityGuard guard;
    engine::Engine e;
    engine::Node* camera = nullptr;
    engine::MeshRenderer* levels[3] = {};
    engine::MeshRenderer* single = nullptr;

    void SetUp() override {
        camera = e.world.CreateNode("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::Node* model = e.world.CreateNode("Flora");
        const char* names[] = {"Tile", "Tile_Lod1", "Tile_Lod2"};
        // The group is given distances but no renderers, so it has to find its levels by these
        // names. The name without a suffix is level 0.
        for (int k = 0; k < 3; ++k)
            levels[k] = e.world.CreateNode(names[k], model)->AddComponent<engine::MeshRenderer>();
        // The name contains "_Lod" but no number follows, so it must not be taken for a level.
        single = e.world.CreateNode("Stone_Lodge", model)->AddComponent<engine::MeshRenderer>();
        auto* group = model->AddComponent<engine::LodGroup>();
        group->distances = {100, 300};
    }
    std::vector<bool> Shown() const {
        return {levels[0]->Enabled(), levels[1]->Enabled(), levels[2]->Enabled()};
    }
    // Moving the camera changes nothing by itself; the level is picked while a frame runs. The
    // model stays where it was created, so z = -50 means a distance of 50. Levels carry over
    // between calls, which makes the order of calls in a test matter.
    void ViewFrom(float z) {
        camera->transform.SetPosition({0, 0, z});
        e.RunFrame(1.0 / 60.0);
    }
};

// With boundaries at 100 and 300, the distances 50, 200 and 600 fall into levels 0, 1 and 2. The
// last step goes from 600 to 20, so two levels are crossed in one frame, well clear of the margin
// for coming back.
TEST_F(LodScene, OneLevelDrawsForTheMainCamerasDistance) {
    ViewFrom(-50);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    ViewFrom(-200);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    ViewFrom(-600);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(single->Enabled()) << "a part without levels always draws";
    ViewFrom(-20);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

// The camera is at the same place both times, so only the quality level can cause the switch. At
// 80 the default level is still short of the boundary at 100, and Low is already past it.
TEST_F(LodScene, ALowerQualityTurnsCoarseNearer) {
    ViewFrom(-80);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    engine::SetQuality(engine::QualityLevel::Low);
    ViewFrom(-80);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST(ShadowMapSizing, FollowsTheViewWithinTheQualitysCap) {
    struct Case {
        glm::ivec2 view;
        int cap;
        int size;
    };
    // Small views still get 1024, as 160x90 shows, unless the cap is lower: the cap wins, giving
    // 512 there. A cap of 0 means no shadow map at all.
    const Case cases[] = {
        {{1280, 720}, 2048, 1024}, {{2400, 1080}, 2048, 2048}, {{2400, 1080}, 1024, 1024},
        {{160, 90}, 2048, 1024},   {{160, 90}, 512, 512},      {{1280, 720}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Renderer::ShadowMapSizeFor(c.view, c.cap), c.size) << c.view.x << "x" << c.view.y;
}

// Flat ground under a floating box, the sun slanting so its shadow falls beside it, seen from the side.
struct QualityRender : rendertest::RenderFixture {
    QualityGuard guard;
    engine::Camera* cam = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        engine::Node* t = engine.world.CreateNode("Ground");
        t->transform.SetPosition({-16, 0, -16});
        auto* terrain = t->AddComponent<engine::Terrain>();
        engine::HeightField flat;
        flat.samplesX = flat.samplesZ = 33;
        flat.heights.assign(33 * 33, 0.0f);
        terrain->SetField(flat);
        // Puts the water below the ground, whose heights are all 0.
        t->AddComponent<engine::TerrainRenderer>()->coloring.waterHeight = -10;
        engine::Node* sun = engine.world.CreateNode("Sun");
        sun->transform.SetEulerAngles({60, 0, 0});  // travels down and towards +z
        sun->AddComponent<engine::Light>()->shadows = true;
        engine::Node* box = engine.world.CreateNode("Box");
        box->transform.SetPosition({0, 3, 0});
        box->AddComponent<engine::MeshRenderer>()->size = glm::vec3(3.0f);
        cam = AddCamera({9, 12, 0}, {0, 0, 1}, {0, 0, 0, 1});
    }
    // The ground beside the box, inside its shadow.
    int GroundGreen(const engine::Image& image) const {
        // The sun drops 0.87 for every 0.5 it moves along z. Followed back from (0, 0, 3), its ray
        // rises into the box, which spans y 1.5 to 4.5 and z -1.5 to 1.5, at a height of about
        // 2.6. The camera's line to the point passes the box at z 2.5 or more, so the box does not
        // hide it.
        glm::vec3 s = cam->WorldToScreenPoint({0, 0, 3});
        return rendertest::Pixel(image, static_cast<int>(s.x), static_cast<int>(s.y)).y;
    }
};

TEST_F(QualityRender, LowDropsTheShadowsAndTheirMapAndHighBringsThemBack) {
    engine::Image high = Frame();
    rendertest::Save(high, "quality-high");
    const int shadowed = GroundGreen(high);
    // The frame is small, so the map has the least size that ShadowMapSizing expects for a 160x90
    // view.
    EXPECT_EQ(renderer->ShadowMapSize(), 1024);
    engine::SetQuality(engine::QualityLevel::Low);
    engine::Image low = Frame();
    rendertest::Save(low, "quality-low");
    EXPECT_EQ(renderer->ShadowMapSize(), 0);
    EXPECT_EQ(renderer->LastFrameStats().shadowCasters, 0);
    EXPECT_GT(GroundGreen(low), shadowed + 30) << "the ground under the box is lit";
    engine::SetQuality(engine::QualityLevel::High);
    // The map was dropped at Low, so this frame has to make it again. The shadow must return to
    // within 3 steps of its first brightness, against the 30 that tell lit from shadowed above.
    EXPECT_NEAR(GroundGreen(Frame()), shadowed, 3);
}

// The limit is handed to the renderer when it is constructed, so this test builds its own window
// and renderer. It calls Render and Present itself, as the queue has to be read between the two.
TEST(FramesInFlight, AFrameStartsOnlyOnceTheFrameTheLimitBackIsDone) {
    rendertest::Window window;
    engine::Engine e;
    engine::RendererOptions options;
    options.vsync = false;
    options.framesInFlight = 1;
    auto& renderer = e.AddSystem(std::make_unique<engine::Renderer>(window.window, options));
    ASSERT_TRUE(renderer.Ok());
    e.world.CreateNode("Camera")->AddComponent<engine::Camera>();
    for (int i = 0; i < 8; ++i) {
        renderer.Render();
        // With one frame in flight the wait at the start of this frame saw the last one finish.
        EXPECT_EQ(renderer.FramesQueued(), 0) << "frame " << i;
        // Presenting queues the frame. The driver may have finished it before the next line reads
        // the count, hence at most 1 and not exactly 1.
        renderer.Present();
        EXPECT_LE(renderer.FramesQueued(), 1) << "frame " << i;
    }
    // Limits outside the range are brought into it: 0 becomes 1, and 99 becomes the maximum.
    EXPECT_EQ(engine::gl::FrameFence(0).FramesInFlight(), 1);
    EXPECT_EQ(engine::gl::FrameFence(99).FramesInFlight(), engine::gl::FrameFence::MaxFramesInFlight);
}

}  // namespace
